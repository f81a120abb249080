// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// The exhauster highlight and the switching between the windows through the
// replay tool: the same state tables as a subprocess sees them, the scheme
// window's design values reported before it exists, and "close Form2".
#include "transitions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

using namespace scheme_cases;

namespace {

// Runs the replay tool on these commands followed by a dump; returns the last
// dump printed and the tool's exit status.
struct Result {
    QJsonObject dump;
    int exitCode = -1;
};

Result replay(const QStringList &commands)
{
    QProcess tool;
    tool.start(QStringLiteral(REPLAY_TOOL), {});
    if (!tool.waitForStarted())
        return {};
    tool.write((commands + QStringList{QStringLiteral("dump")}).join(u'\n').toUtf8() + '\n');
    tool.closeWriteChannel();
    if (!tool.waitForFinished(30000))
        return {};
    const QList<QByteArray> lines = tool.readAllStandardOutput().trimmed().split('\n');
    return {QJsonDocument::fromJson(lines.last()).object(), tool.exitCode()};
}

} // namespace

class SchemeReplayTest : public QObject {
    Q_OBJECT
private slots:
    void transitions_data() { addRows(); }
    void transitions();
    void designValuesBeforeCreation();
    void unknownSchemeControlRejected();
};

void SchemeReplayTest::transitions()
{
    QFETCH(QStringList, commands);
    QFETCH(int, shown);
    QFETCH(bool, schemeCreated);
    QFETCH(int, redWidth);
    QFETCH(bool, greenShown);
    QFETCH(quint32, buttonColor);
    QFETCH(bool, buttonEnabled);

    const Result r = replay(commands);
    QCOMPARE(r.exitCode, 0);
    const QJsonObject windows = r.dump[u"windows"].toObject();
    const QJsonObject form1 = windows[u"Form1"].toObject();
    const QJsonObject form2 = windows[u"Form2"].toObject();
    QCOMPARE(r.dump[u"exited"].toBool(), shown == int(Shown::Ended));
    if (shown != int(Shown::Ended)) {
        QCOMPARE(form1[u"visible"].toBool(), shown == int(Shown::Main));
        QCOMPARE(form2[u"visible"].toBool(), shown == int(Shown::Scheme));
    }
    QCOMPARE(form2[u"created"].toBool(), schemeCreated);

    const QJsonObject controls = r.dump[u"controls"].toObject();
    const QJsonObject line1 = controls[u"Form2.Line1"].toObject();
    const QJsonObject line2 = controls[u"Form2.Line2"].toObject();
    const QJsonObject command2 = controls[u"Form2.Command2"].toObject();
    const QJsonObject command1 = controls[u"Form2.Command1"].toObject();
    QCOMPARE(line1[u"borderWidth"].toInt(), redWidth);
    QCOMPARE(line1[u"visible"].toBool(), true);
    QCOMPARE(line2[u"visible"].toBool(), greenShown);
    QCOMPARE(line2[u"borderWidth"].toInt(), 4);
    QCOMPARE(quint32(command2[u"backColor"].toInteger()), buttonColor);
    QCOMPARE(command2[u"enabled"].toBool(), buttonEnabled);
    QCOMPARE(quint32(command1[u"backColor"].toInteger()), Red);
    QCOMPARE(command1[u"enabled"].toBool(), true);
    QVERIFY(r.dump[u"messages"].toArray().isEmpty());
}

// Before the first "Основная схема" the tool reports the scheme window's
// controls with their design values, the window not created.
void SchemeReplayTest::designValuesBeforeCreation()
{
    const Result r = replay({});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.dump[u"windows"][u"Form2"][u"created"].toBool(), false);
    QCOMPARE(r.dump[u"windows"][u"Form2"][u"visible"].toBool(), false);
    const QJsonObject c = r.dump[u"controls"].toObject();
    QCOMPARE(c[u"Form2.Command1"][u"caption"].toString(), QStringLiteral("Закрыть"));
    QCOMPARE(c[u"Form2.Command2"][u"caption"].toString(), QStringLiteral("ДЫМОСОС"));
    QCOMPARE(c[u"Form2.Command2"][u"backColor"].toInteger(), 255);
    QCOMPARE(c[u"Form2.Line1"][u"x1"].toDouble(), 10680.0);
    QCOMPARE(c[u"Form2.Line1"][u"y1"].toDouble(), 5040.0);
    QCOMPARE(c[u"Form2.Line1"][u"x2"].toDouble(), 7200.0);
    QCOMPARE(c[u"Form2.Line1"][u"y2"].toDouble(), 9240.0);
    QCOMPARE(c[u"Form2.Line2"][u"x1"].toDouble(), 10440.0);
    QCOMPARE(c[u"Form2.Line2"][u"y1"].toDouble(), 4920.0);
    QCOMPARE(c[u"Form2.Line2"][u"x2"].toDouble(), 4680.0);
    QCOMPARE(c[u"Form2.Line2"][u"y2"].toDouble(), 6360.0);
    QCOMPARE(c[u"Form2.Picture1"][u"left"].toDouble(), 840.0);
    QCOMPARE(c[u"Form2.Picture1"][u"width"].toDouble(), 13455.0);
    QCOMPARE(c[u"Form2.Picture2"][u"left"].toDouble(), 8040.0);
    QCOMPARE(c[u"Form2.Picture2"][u"height"].toDouble(), 3015.0);

    // Once created, the same values come from the window itself.
    const Result created = replay({Scheme});
    for (const char *name : {"Form2.Command1", "Form2.Command2", "Form2.Line1", "Form2.Line2", "Form2.Picture1",
                             "Form2.Picture2"})
        QCOMPARE(created.dump[u"controls"][QLatin1String(name)].toObject(), c[QLatin1String(name)].toObject());
}

// A control the scheme window lacks is an error of the command, once the window exists.
void SchemeReplayTest::unknownSchemeControlRejected()
{
    QProcess tool;
    tool.start(QStringLiteral(REPLAY_TOOL), {});
    QVERIFY(tool.waitForStarted());
    tool.write("click Form1.Command4\nclick Form2.Command9\ndump\n");
    tool.closeWriteChannel();
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), 2);
    QVERIFY(tool.readAllStandardOutput().isEmpty());
}

QTEST_MAIN(SchemeReplayTest)
#include "tst_scheme_replay.moc"

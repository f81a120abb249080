// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// Whole runs through the replay tool, as reviewers drive it: its JSON drawing
// operations and scene variables against the reference model, bit for bit,
// at window heights that test the rounding of the path length.

#include "reference.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

using reference::sameBits;

namespace {

// Runs the replay tool on these commands; returns its dumps, one per line.
QList<QJsonObject> replay(const QString &commands)
{
    // Starts the replay tool with no arguments, feeds it the whole command script at once and
    // collects what it prints. If the tool does not start, the empty list fails the caller's check
    // for two dumps.
    QProcess tool;
    tool.start(QStringLiteral(REPLAY_TOOL), {});
    if (!tool.waitForStarted())
        return {};
    tool.write(commands.toUtf8());
    // Closing the write channel gives the tool end of input after the last command. The wait
    // allows up to two minutes, and whatever the tool printed by then is read.
    tool.closeWriteChannel();
    tool.waitForFinished(120000);
    QList<QJsonObject> dumps;
    // Blank pieces, such as the one after a trailing newline, are skipped. A line that does not
    // parse as a JSON object adds an empty object.
    for (const QByteArray &line : tool.readAllStandardOutput().split('\n'))
        if (!line.trimmed().isEmpty())
            dumps << QJsonDocument::fromJson(line).object();
    return dumps;
}

// A coordinate printed as the shortest text that reads back as its 32-bit float.
bool sameSingle(const QJsonValue &v, float expected) { return v.isDouble() && sameBits(float(v.toDouble()), expected); }

// An unset reference number must appear as JSON null, and a set one as a double with identical
// bits. Plain doubles such as the total are passed here as the expected number too.
bool sameNumber(const QJsonValue &v, const reference::Num &expected)
{
    if (!expected)
        return v.isNull();
    return v.isDouble() && sameBits(v.toDouble(), *expected);
}

// Gives the name the tool writes in each op's "op" field. The empty string is returned only for a
// kind outside the four, and it then matches no op name.
const char *opName(reference::Op::Kind kind)
{
    switch (kind) {
    case reference::Op::Line:
        return "line";
    case reference::Op::Circle:
        return "circle";
    case reference::Op::PSet:
        return "pset";
    case reference::Op::Print:
        return "print";
    }
    return "";
}

} // namespace

class ProfileReplay : public QObject {
    Q_OBJECT
private slots:
    void run_data();
    void run();
};

void ProfileReplay::run_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("total");
    // A height of 0 sends no height command, so the run uses whatever height the first dump
    // reports.
    QTest::addColumn<double>("height"); // outer height in twips; 0: as the window opens
    QTest::newRow("360, window as opened") << "360" << 360.0 << 0.0;
    QTest::newRow("360") << "360" << 360.0 << 9000.0;
    QTest::newRow("90, edge traces") << "90" << 90.0 << 9000.0;
    QTest::newRow("91") << "91" << 91.0 << 9000.0;
    QTest::newRow("1") << "1" << 1.0 << 9000.0;
    QTest::newRow("200") << "200" << 200.0 << 9000.0;
    QTest::newRow("100.5") << "100.5" << 100.5 << 9000.0;
    QTest::newRow("100.7") << "100.7" << 100.7 << 9000.0;
    QTest::newRow("2.5") << "2.5" << 2.5 << 9000.0;
    // Two thirds of 9000.75 is 6000.5 exactly: the tie goes down to 6000 ...
    QTest::newRow("tie to even, down") << "100" << 100.0 << 9000.75;
    // ... and two thirds of 9002.25, 6001.5, goes up to 6002.
    QTest::newRow("tie to even, up") << "200" << 200.0 << 9002.25;
    // Two thirds of 9001 is 6000.67, far from a half, so it rounds to 6001 whatever the tie rule.
    QTest::newRow("not a tie") << "45" << 45.0 << 9001.0;
    // Paths longer than a 16-bit whole number can hold.
    QTest::newRow("path 32768") << "360" << 360.0 << 49152.0;
    // Two thirds of 60000 gives a path of 40000, and two thirds of 49152 gives 32768, one past
    // 32767.
    QTest::newRow("path 40000") << "360" << 360.0 << 60000.0;
}

void ProfileReplay::run()
{
    QFETCH(QString, text);
    QFETCH(double, total);
    QFETCH(double, height);
    QString commands;
    // Seventeen significant digits carry fractional heights such as 9000.75 to the tool unchanged.
    if (height > 0)
        commands += QStringLiteral("height %1\n").arg(height, 0, 'g', 17);
    // One dump before the run and one after it, so exactly two lines of output are expected.
    commands += QStringLiteral("dump\ntype %1\nclick Form1.Command1\nfinish\ndump\n").arg(text);
    const QList<QJsonObject> dumps = replay(commands);
    QCOMPARE(dumps.size(), 2);
    const QJsonObject before = dumps[0], after = dumps[1];
    // The reference model is built from the height the tool reports, which also covers the row
    // that keeps the window as it opened.
    const double outer = before[u"windows"][u"Form1"][u"height"].toDouble();
    if (height > 0)
        QCOMPARE(outer, height);
    const reference::Run m = reference::run(total, outer);

    // After finish, the program has not exited, no run is still going and no message was shown.
    QCOMPARE(after[u"exited"].toBool(), false);
    QCOMPARE(after[u"running"].toBool(), false);
    QVERIFY(after[u"messages"].toArray().isEmpty());

    const QJsonArray ops = after[u"ops"].toArray();
    // The counts must match first so that op n of the tool lines up with op n of the model in the
    // loop.
    QCOMPARE(qsizetype(ops.size()), qsizetype(m.ops.size()));
    for (qsizetype n = 0; n < ops.size(); ++n) {
        const QJsonObject a = ops[n].toObject();
        const reference::Op &e = m.ops[std::size_t(n)];
        const QByteArray where = "op " + QByteArray::number(n) + " (step " + QByteArray::number(e.step) + ")";
        QVERIFY2(a[u"op"].toString() == QLatin1String(opName(e.kind)), where.constData());
        switch (e.kind) {
        case reference::Op::Line:
            QVERIFY2(sameSingle(a[u"x1"], e.x1) && sameSingle(a[u"y1"], e.y1), where.constData());
            QVERIFY2(sameSingle(a[u"x2"], e.x2) && sameSingle(a[u"y2"], e.y2), where.constData());
            // A reference line without a colour expects a null colour in the JSON.
            QVERIFY2(e.color ? a[u"color"].toInteger() == *e.color : a[u"color"].isNull(), where.constData());
            break;
        case reference::Op::Circle:
            QVERIFY2(sameSingle(a[u"x"], e.x1) && sameSingle(a[u"y"], e.y1), where.constData());
            QVERIFY2(sameSingle(a[u"r"], e.r), where.constData());
            QVERIFY2(a[u"color"].toInteger() == *e.color, where.constData());
            break;
        case reference::Op::PSet:
            QVERIFY2(sameSingle(a[u"x"], e.x1) && sameSingle(a[u"y"], e.y1), where.constData());
            break;
        case reference::Op::Print:
            QVERIFY2(sameSingle(a[u"x"], e.x1) && sameSingle(a[u"y"], e.y1), where.constData());
            QVERIFY2(a[u"text"].toString() == e.text, where.constData());
            break;
        }
    }

    // The path line's end points are compared as 32-bit floats. The buttons must show the finished
    // state: Command1 off and Command5 on.
    const QJsonObject line1 = after[u"controls"][u"Form1.Line1"].toObject();
    QVERIFY(sameSingle(line1[u"x1"], m.line1[0]) && sameSingle(line1[u"y1"], m.line1[1]));
    QVERIFY(sameSingle(line1[u"x2"], m.line1[2]) && sameSingle(line1[u"y2"], m.line1[3]));
    QCOMPARE(after[u"controls"][u"Form1.Command1"][u"enabled"].toBool(), false);
    QCOMPARE(after[u"controls"][u"Form1.Command5"][u"enabled"].toBool(), true);

    const QJsonObject vars = after[u"vars"].toObject();
    QVERIFY(sameSingle(vars[u"CENTER_X"], m.centerX));
    QVERIFY(sameSingle(vars[u"CENTER_Y"], m.centerY));
    QVERIFY(sameSingle(vars[u"RADIUS"], m.radius));
    // Both lengths equal the rounded path length L. They are compared by value, not by bits.
    QCOMPARE(vars[u"DLINA_X"].toDouble(), m.L);
    QCOMPARE(vars[u"DLINA_Y"].toDouble(), m.L);
    QVERIFY(sameNumber(vars[u"CIKL"], total));
    QVERIFY(sameNumber(vars[u"DX"], m.dx));
    QVERIFY(sameNumber(vars[u"DY"], m.dy));
    QVERIFY(sameNumber(vars[u"I"], m.lastI));
    QCOMPARE(vars[u"SHAG"].toDouble(), 1.0);
    // The name suffixes follow the order of damperX and damperY. A damper whose step the run never
    // reached is unset in the model and must be null.
    const char *names[5] = {"0", "90", "180", "270", "360"};
    for (int d = 0; d < 5; ++d) {
        const QString x = QStringLiteral("zagluska_x") + QLatin1String(names[d]);
        const QString y = QStringLiteral("zagluska_y") + QLatin1String(names[d]);
        QVERIFY2(sameNumber(vars[x], m.damperX[d]), qPrintable(x));
        QVERIFY2(sameNumber(vars[y], m.damperY[d]), qPrintable(y));
    }
}

QTEST_MAIN(ProfileReplay)
#include "tst_profile_replay.moc"

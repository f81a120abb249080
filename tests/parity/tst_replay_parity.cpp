// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// The replay tool of another platform against this one: for the same commands
// both must print the same bytes, every drawing operation included, and end
// with the same status. FOREIGN_REPLAY is the command line that starts the
// other tool (for Windows: tools/windows/wine-run and its .exe).
#include "scenario.h"
#include "tool_process.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

namespace {

// The first line where the two outputs differ, both sides shown, or an empty
// string when they are the same bytes.
QString firstDifference(const QByteArray &ours, const QByteArray &theirs)
{
    const QList<QByteArray> a = ours.split('\n'), b = theirs.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QByteArray left = i < a.size() ? a[i] : "(none)", right = i < b.size() ? b[i] : "(none)";
        if (left != right)
            return QStringLiteral("line %1 differs:\nhere:    %2\nforeign: %3")
                .arg(i + 1)
                .arg(QString::fromUtf8(left.left(400)), QString::fromUtf8(right.left(400)));
    }
    return {};
}

} // namespace

class ReplayParity : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sameDumps_data();
    void sameDumps();

private:
    QStringList m_foreign;
    QStringList m_controls;
};

void ReplayParity::initTestCase()
{
    m_foreign = QProcess::splitCommand(qEnvironmentVariable("FOREIGN_REPLAY"));
    QVERIFY2(!m_foreign.isEmpty(), "FOREIGN_REPLAY names no command");
    const ToolRun probe = runTool(QStringLiteral(REPLAY_TOOL), {}, "dump\n");
    QVERIFY(probe.finished && probe.exitCode == 0);
    m_controls = QJsonDocument::fromJson(probe.output).object()[u"controls"].toObject().keys();
    QVERIFY(m_controls.contains(QStringLiteral("Form1.Command1")));
}

void ReplayParity::sameDumps_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::newRow("a whole run of 360, its dampers, the scheme and back, the end")
        << QByteArray("dump\nclick Form1.Command1\nsteps 45\ndump\nfinish\ndump\nclick Form1.Command5\ndump\n"
                      "click Form1.Command4\nclick Form2.Command2\ndump\nclose Form2\ndump\n"
                      "click Form1.Command2\ndump\nclick Form1.Command3\n");
    QTest::newRow("totals that are refused, odd heights, bytes that are not UTF-8")
        << QByteArray("type 0\nclick Form1.Command1\ndump\ntype 361\nclick Form1.Command1\ndump\n"
                      "type \xff\xfe\x01 12\nclick Form1.Command1\ndump\ntype \xd9\xa1\xd9\xa2\nclick Form1.Command1\n"
                      "dump\nheight 15\ntype 7.5\nclick Form1.Command1\nfinish\ndump\nheight 100000\ndump\n"
                      "close Form1\n");
    for (quint64 seed = 1; seed <= 12; ++seed)
        QTest::addRow("storm seed %llu", seed)
            << scenarioScript(ScenarioGenerator(seed, m_controls).generate(300));
}

void ReplayParity::sameDumps()
{
    QFETCH(QByteArray, script);
    const ToolRun here = runTool(QStringLiteral(REPLAY_TOOL), {}, script);
    const ToolRun foreign = runTool(m_foreign.first(), m_foreign.mid(1), script);
    QVERIFY(here.finished);
    QVERIFY2(foreign.finished, foreign.errors.right(2000).constData());
    QVERIFY2(!here.output.isEmpty(), "this platform's tool printed nothing");
    const QString difference = firstDifference(here.output, foreign.output);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(foreign.exitCode, here.exitCode);
}

QTEST_GUILESS_MAIN(ReplayParity)
#include "tst_replay_parity.moc"

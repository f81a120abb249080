// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// Scenario storms: long random command sequences from fixed seeds, each run by
// the replay tool to its end, every dump checked (see checker.h). A failing
// sequence is saved beside the test so that it can be replayed by hand.
#include "checker.h"
#include "scenario.h"
#include "tool_process.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// What one replay left: its exit status, whether it ended in time, one JSON object per dump line,
// and its standard error.
struct Replayed {
    int exitCode = -1;
    bool finished = false;
    QList<QJsonObject> dumps;
    QByteArray errors;
};

Replayed replay(const QByteArray &script)
{
    // The script goes in whole on standard input; the tool takes no arguments.
    const ToolRun run = runTool(QStringLiteral(REPLAY_TOOL), {}, script);
    Replayed result{run.exitCode, run.finished, {}, run.errors};
    // Each non-empty output line is one dump. A line that is not a JSON object still gives an
    // entry, an empty object, so the dumps stay aligned with the commands and the checker sees the
    // bad one.
    for (const QByteArray &line : run.output.split('\n'))
        if (!line.isEmpty())
            result.dumps << QJsonDocument::fromJson(line).object();
    return result;
}

} // namespace

class StormTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void storm_data();
    void storm();
    void cleanupTestCase();

private:
    QStringList m_controls;
    long m_commands = 0;
    long m_sequences = 0;
    StormChecker::Tally m_tally;
};

void StormTest::initTestCase()
{
    // Every control of both windows, as the tool names them.
    const Replayed probe = replay("dump\nclick Form1.Command3\n");
    QCOMPARE(probe.exitCode, 0);
    QVERIFY(!probe.dumps.isEmpty());
    m_controls = probe.dumps.first()[u"controls"].toObject().keys();
    QVERIFY(m_controls.contains(QStringLiteral("Form1.Command1")) && m_controls.contains(QStringLiteral("Form2.Picture2")));
}

void StormTest::storm_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("length");
    // Sixty fixed seeds of 500 commands each, so every run of the test replays the same sequences.
    for (quint64 seed = 1; seed <= 60; ++seed)
        QTest::addRow("seed %llu", seed) << seed << 500;
}

void StormTest::storm()
{
    QFETCH(quint64, seed);
    QFETCH(int, length);
    // The sequence depends only on the seed, the length and the control names, so the saved script
    // reproduces a failure.
    const std::vector<Command> commands = ScenarioGenerator(seed, m_controls).generate(length);
    const QByteArray input = scenarioScript(commands);
    const Replayed result = replay(input);

    const QString saved = QDir::current().filePath(QStringLiteral("storm-seed-%1.txt").arg(seed));
    // QFAIL returns only from this lambda, so every call is written as `return fail(...)` to leave
    // storm() as well.
    auto fail = [&](const QString &what) {
        QFile file(saved);
        if (file.open(QIODevice::WriteOnly))
            file.write(input);
        QFAIL(qPrintable(QStringLiteral("%1\n(sequence saved in %2; tool's stderr:\n%3)")
                             .arg(what, saved, QString::fromUtf8(result.errors.right(4000)))));
    };
    if (!result.finished)
        return fail(QStringLiteral("the replay tool did not end within its time"));
    if (result.dumps.isEmpty())
        return fail(QStringLiteral("the replay tool printed nothing (exit status %1)").arg(result.exitCode));

    StormChecker checker;
    // The script's first dump precedes every command, so dumps[done] is the state before the next
    // command and dumps[done + 1] the state after it.
    qsizetype done = 0;
    for (const Command &command : commands) {
        // For example, with three dumps the third command (done 2) needs dumps[3], and 2 + 1 >= 3
        // reports it missing.
        if (done + 1 >= result.dumps.size())
            return fail(QStringLiteral("no dump after command %1 \"%2\" (exit status %3)")
                            .arg(done + 1)
                            .arg(QString::fromUtf8(command.line.left(80)))
                            .arg(result.exitCode));
        checker.afterCommand(command, result.dumps[done], result.dumps[done + 1]);
        ++done;
        if (checker.failure())
            return fail(QStringLiteral("after command %1 \"%2\": %3")
                            .arg(done)
                            .arg(QString::fromUtf8(command.line.left(80)), *checker.failure()));
        // Commands after the one that ends the program have no dumps and are not checked.
        if (checker.ended())
            break;
    }
    if (!checker.ended())
        return fail(QStringLiteral("the sequence did not end the program"));
    // One dump per checked command plus the first; any more means the tool kept reading after the
    // program ended.
    if (result.dumps.size() != done + 1)
        return fail(QStringLiteral("the tool went on after the program ended"));
    if (result.exitCode != 0)
        return fail(QStringLiteral("the program ended with status %1").arg(result.exitCode));
    // Summed over all seeds for the report printed in cleanupTestCase().
    m_commands += done;
    ++m_sequences;
    m_tally.runsChecked += checker.tally().runsChecked;
    m_tally.drawingsChecked += checker.tally().drawingsChecked;
    m_tally.refusals += checker.tally().refusals;
    m_tally.superseded += checker.tally().superseded;
}

void StormTest::cleanupTestCase()
{
    qInfo("stormed %ld commands in %ld sequences, every dump checked: %ld finished runs (%ld drawn without a "
          "clear, walked op by op), %ld totals refused, %ld runs superseded",
          m_commands, m_sequences, m_tally.runsChecked, m_tally.drawingsChecked, m_tally.refusals, m_tally.superseded);
}

QTEST_GUILESS_MAIN(StormTest)
#include "tst_storm.moc"

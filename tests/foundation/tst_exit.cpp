// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// Ending the program: "ВЫХОД" and the main window's title-bar close end it at
// once with status 0, whatever else is going on. Driven through the replay tool.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

namespace {

struct Outcome {
    int exitCode = -1;
    QList<QJsonObject> dumps;
    QByteArray errors;
};

Outcome replay(const QByteArray &commands)
{
    QProcess process;
    process.start(QStringLiteral(REPLAY_TOOL), {});
    Outcome outcome;
    if (!process.waitForStarted())
        return outcome;
    process.write(commands);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return outcome;
    outcome.exitCode = process.exitCode();
    outcome.errors = process.readAllStandardError();
    for (const QByteArray &line : process.readAllStandardOutput().split('\n'))
        if (!line.isEmpty())
            outcome.dumps << QJsonDocument::fromJson(line).object();
    return outcome;
}

QJsonObject window(const QJsonObject &dump, const char *name)
{
    return dump[QStringLiteral("windows")].toObject()[QLatin1String(name)].toObject();
}

} // namespace

class ExitTest : public QObject {
    Q_OBJECT
private slots:
    void endsWithStatusZero_data();
    void endsWithStatusZero();
    void unknownCommand_data();
    void unknownCommand();
};

void ExitTest::endsWithStatusZero_data()
{
    QTest::addColumn<QByteArray>("before");  // brings the program to the state to end it in; ends with a dump
    QTest::addColumn<QByteArray>("ending");  // the command that ends it
    QTest::addColumn<bool>("runInProgress"); // what the dump before the ending shows
    QTest::addColumn<bool>("form2Exists");

    // After the ending, commands that would otherwise change and report the
    // state must all be ignored.
    const QByteArray idle = "dump\n";
    const QByteArray running = "click Form1.Command1\nsteps 5\ndump\n";
    const QByteArray form2Hidden = "click Form1.Command4\nclick Form2.Command1\ndump\n";
    const QByteArray exitButton = "click Form1.Command3\n";
    const QByteArray titleBar = "close Form1\n";
    QTest::newRow("ВЫХОД") << idle << exitButton << false << false;
    QTest::newRow("title-bar close") << idle << titleBar << false << false;
    QTest::newRow("ВЫХОД during a run") << running << exitButton << true << false;
    QTest::newRow("title-bar close during a run") << running << titleBar << true << false;
    QTest::newRow("ВЫХОД with the scheme window hidden") << form2Hidden << exitButton << false << true;
    QTest::newRow("title-bar close with the scheme window hidden") << form2Hidden << titleBar << false << true;
}

void ExitTest::endsWithStatusZero()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, ending);
    QFETCH(bool, runInProgress);
    QFETCH(bool, form2Exists);

    const QByteArray ignored = "dump\ntype 45\nclick Form1.Command1\nfinish\ndump\nbogus command\n";
    const Outcome outcome = replay(before + ending + ignored);
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(outcome.errors.contains("spiral-insert-replay"), false);
    // The dump that set the scene, then exactly one more: the program has ended.
    QCOMPARE(outcome.dumps.size(), 2);
    const QJsonObject scene = outcome.dumps[0];
    QCOMPARE(scene[QStringLiteral("exited")].toBool(), false);
    QCOMPARE(scene[QStringLiteral("running")].toBool(), runInProgress);
    QCOMPARE(window(scene, "Form1")[QStringLiteral("visible")].toBool(), true);
    QCOMPARE(window(scene, "Form2")[QStringLiteral("created")].toBool(), form2Exists);
    QCOMPARE(window(scene, "Form2")[QStringLiteral("visible")].toBool(), false);

    const QJsonObject last = outcome.dumps[1];
    QCOMPARE(last[QStringLiteral("exited")].toBool(), true);
    QCOMPARE(window(last, "Form1")[QStringLiteral("visible")].toBool(), false);
    QCOMPARE(window(last, "Form2")[QStringLiteral("visible")].toBool(), false);
    // The text typed after the end never reached the window.
    QCOMPARE(last[QStringLiteral("controls")].toObject()[QStringLiteral("Form1.Text1")].toObject()[QStringLiteral("text")]
                 .toString(),
             QStringLiteral("360"));
    // Nothing was asked or reported on the way out.
    QVERIFY(last[QStringLiteral("messages")].toArray().isEmpty());
    // A run in progress stops where it was.
    if (runInProgress)
        QCOMPARE(last[QStringLiteral("ops")].toArray().size(), scene[QStringLiteral("ops")].toArray().size());
}

void ExitTest::unknownCommand_data()
{
    QTest::addColumn<QByteArray>("commands");
    QTest::addColumn<QByteArray>("offending");
    QTest::addColumn<int>("dumpsBefore");

    QTest::newRow("first line") << QByteArray("frobnicate\ndump\n") << QByteArray("frobnicate") << 0;
    QTest::newRow("after a dump") << QByteArray("dump\nexit\ndump\n") << QByteArray("exit") << 1;
    QTest::newRow("dump with an argument") << QByteArray("dump now\n") << QByteArray("dump now") << 0;
}

void ExitTest::unknownCommand()
{
    QFETCH(QByteArray, commands);
    QFETCH(QByteArray, offending);
    QFETCH(int, dumpsBefore);

    const Outcome outcome = replay(commands);
    QCOMPARE(outcome.exitCode, 2);
    QVERIFY2(outcome.errors.contains(offending), outcome.errors.constData());
    QCOMPARE(outcome.dumps.size(), dumpsBefore);
}

QTEST_GUILESS_MAIN(ExitTest)
#include "tst_exit.moc"

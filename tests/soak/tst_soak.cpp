// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// Soak: 500 cycles of a whole profile run, " Дросселирование", the scheme
// window there and back, and "ОЧИСТИТЬ", in one process on the simulated clock.
// The resident memory after the last cycle must stay within 2 MiB of what it
// was after the 50th, by which time every cache has been filled.
#include "app/program.h"
#include "runtime/clock.h"
#include "runtime/host.h"

#include "resident.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

namespace {

constexpr int Cycles = 500;
constexpr int SettledAfter = 50;
constexpr long long AllowedGrowth = 2 * 1024 * 1024;

class RecordingHost : public rt::Host {
public:
    void end(int status) override { ended.push_back(status); }
    void message(QWidget *, Icon, const QString &, const QString &text) override { messages << text; }
    std::vector<int> ended;
    QStringList messages;
};

} // namespace

class SoakTest : public QObject {
    Q_OBJECT
private slots:
    void cyclesKeepMemoryFlat();
};

void SoakTest::cyclesKeepMemoryFlat()
{
    RecordingHost host;
    rt::setHost(&host);
    rt::SimulatedClock clock;
    app::Program program(clock);
    program.start();
    forms::main::Form1 &main = program.form1();

    long long settled = 0, last = 0;
    for (int cycle = 1; cycle <= Cycles; ++cycle) {
        QVERIFY(main.clickControl(QStringLiteral("Command1")));
        QElapsedTimer guard;
        guard.start();
        while (main.runInProgress() && guard.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QVERIFY2(!main.runInProgress(), qPrintable(QStringLiteral("run %1 did not finish").arg(cycle)));
        QVERIFY(main.clickControl(QStringLiteral("Command5")));
        QVERIFY(main.Shape360->visible());

        QVERIFY(main.clickControl(QStringLiteral("Command4")));
        forms::scheme::Form2 &scheme = program.form2();
        QVERIFY(scheme.isVisible() && !main.isVisible());
        QVERIFY(scheme.clickControl(QStringLiteral("Command2")));
        QVERIFY(scheme.clickControl(QStringLiteral("Command1")));
        QVERIFY(main.isVisible() && !scheme.isVisible());

        QVERIFY(main.clickControl(QStringLiteral("Command2")));
        QVERIFY(main.drawing().ops().empty());
        QCoreApplication::processEvents(); // the repaints a person would see
        if (cycle == SettledAfter)
            settled = residentBytes();
    }
    last = residentBytes();
    QVERIFY(host.messages.isEmpty() && host.ended.empty());
    QVERIFY(settled > 0 && last > 0);
    qInfo("resident memory after cycle %d: %lld KiB, after cycle %d: %lld KiB, growth %lld KiB", SettledAfter,
          settled / 1024, Cycles, last / 1024, (last - settled) / 1024);
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer keeps freed memory in quarantine, so resident memory says
    // nothing here; LeakSanitizer checks for leaks when the test ends.
    QSKIP("resident memory is not meaningful under AddressSanitizer");
#endif
    QVERIFY2(last - settled <= AllowedGrowth,
             qPrintable(QStringLiteral("resident memory grew by %1 KiB").arg((last - settled) / 1024)));
}

QTEST_MAIN(SoakTest)
#include "tst_soak.moc"

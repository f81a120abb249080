// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// Google Benchmark timings of single functions of the program, on Qt's
// offscreen platform:
//   Val                   reading the total angle from the text box
//   StepDrawing           one step's turned diameter: two lines into the window's drawing
//   SimulatedRun          a whole run of 360 with the simulated clock: every step's
//                         arithmetic, drawing and repaint, without the pauses
//                         (time per step = time / 359)
#include "app/program.h"
#include "runtime/host.h"
#include "runtime/val.h"

#include <QApplication>
#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

class QuietHost : public rt::Host {
public:
    void end(int) override {}
    void message(QWidget *, Icon, const QString &, const QString &) override {}
};

void Val(benchmark::State &state)
{
    const QString text = QStringLiteral("  360.5e0 градусов");
    for (auto _ : state)
        benchmark::DoNotOptimize(rt::Val(text));
}
BENCHMARK(Val);

// The program started on the simulated clock, its main window shown and settled.
struct StartedProgram {
    StartedProgram()
    {
        program.start();
        QCoreApplication::processEvents();
    }
    rt::SimulatedClock clock;
    app::Program program{clock};
};

void StepDrawing(benchmark::State &state)
{
    StartedProgram started;
    auto &form = started.program.form1();
    // A diameter near the middle of the path, as a step of quarter 1 draws it.
    const float x = 6000, y = 3000, a = 400, b = 40, r = 720;
    for (auto _ : state) {
        form.Line(x, y, x - a, y - r + b);
        form.Line(x, y, x + a, y + r - b);
    }
}
BENCHMARK(StepDrawing);

void SimulatedRun(benchmark::State &state)
{
    StartedProgram started;
    auto &form = started.program.form1();
    for (auto _ : state) {
        form.clickControl(QStringLiteral("Command2")); // "ОЧИСТИТЬ": Ready again
        form.clickControl(QStringLiteral("Command1")); // "ПРОФИЛЬ" with 360
        while (form.runInProgress())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    state.SetItemsProcessed(state.iterations() * 359);
}
BENCHMARK(SimulatedRun)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    app::configureApplication();
    QuietHost host;
    rt::setHost(&host);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

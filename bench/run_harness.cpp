// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// spiral-bench-run [--repaints]
// Starts the program as spiral-insert does (same application set-up, the real
// clock, the desktop host), waits until the main window is on screen and has
// settled, presses "ПРОФИЛЬ" with the default total of 360 and measures the run
// from the press to its finish. Prints "key value" lines:
//   wall_s, cpu_s       wall time and the process's CPU time (all threads) of the run
//   user_s, system_s    that CPU time split into user and kernel time
//   pauses              the number of pauses the run made
//   late_us_median, late_us_max
//                       how much longer than 10 ms one step took, from one step's
//                       drawing to the next (the pause plus the wake and the step's work)
// With --repaints it also watches every paint event of the main window and its
// controls and prints, per step, the area (logical pixels) that was repainted:
//   window_px, steps, step_px_mean, step_px_max, full_window_paints
#include "app/program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPaintEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/resource.h>
#include <utility>
#include <vector>

namespace {

double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// User and system CPU seconds of the whole process, all threads.
std::pair<double, double> userAndSystemSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval &tv) { return double(tv.tv_sec) + double(tv.tv_usec) * 1e-6; };
    return {seconds(usage.ru_utime), seconds(usage.ru_stime)};
}

double monotonicSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

long long areaOf(const QRegion &region)
{
    long long area = 0;
    for (const QRect &r : region)
        area += (long long)r.width() * r.height();
    return area;
}

// Collects what each step repainted, in the window's coordinates: the region of
// every paint event of the window or one of its controls, joined per step.
class RepaintMeter : public QObject {
public:
    explicit RepaintMeter(QWidget &window) : m_window(window) {}
    void nextStep() { m_steps.emplace_back(); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && widget && !m_steps.empty() &&
            (widget == &m_window || m_window.isAncestorOf(widget))) {
            const QRegion painted = static_cast<QPaintEvent *>(event)->region();
            m_steps.back() += painted.translated(widget->mapTo(&m_window, QPoint(0, 0)));
        }
        return false;
    }

    void report() const
    {
        // The first entry is the set-up before step 2; the last one the finish.
        std::vector<long long> areas;
        for (std::size_t k = 1; k + 1 < m_steps.size(); ++k)
            areas.push_back(areaOf(m_steps[k]));
        const long long window = (long long)m_window.width() * m_window.height();
        long long full = 0;
        for (const QRegion &r : m_steps)
            full += areaOf(r) >= window;
        // Repaints go out once a frame, a few steps together, so most steps
        // repaint nothing themselves: the mean tells the area a step costs.
        std::sort(areas.begin(), areas.end());
        long long total = 0;
        for (long long a : areas)
            total += a;
        std::printf("window_px %lld\nsteps %zu\nstep_px_mean %lld\nstep_px_max %lld\nfull_window_paints %lld\n",
                    window, areas.size(), areas.empty() ? 0 : total / (long long)areas.size(),
                    areas.empty() ? 0 : areas.back(), full);
    }

private:
    QWidget &m_window;
    std::vector<QRegion> m_steps;
};

// Runs the event loop for a while, so that start-up work is done before the run.
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    const bool repaints = argc > 1 && std::strcmp(argv[1], "--repaints") == 0;
    app::prepareProcess();
    QApplication application(argc, argv);
    app::configureApplication();
    app::DesktopProgram desktop;
    desktop.start();
    app::Program &program = desktop.program();

    auto &form1 = program.form1();
    for (QElapsedTimer waited; !(form1.windowHandle() && form1.windowHandle()->isExposed());) {
        if (waited.isValid() && waited.elapsed() > 10000) {
            std::fputs("spiral-bench-run: the main window never came on screen\n", stderr);
            return 1;
        }
        if (!waited.isValid())
            waited.start();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    settle(500);

    RepaintMeter meter(form1);
    long pauses = 0;
    std::vector<double> stepEnds;
    if (repaints) {
        application.installEventFilter(&meter);
        meter.nextStep();
    }
    QObject::connect(&form1, &forms::main::Form1::stepDrawn, &form1, [&] {
        ++pauses;
        stepEnds.push_back(monotonicSeconds());
        if (repaints)
            meter.nextStep();
    });
    double wallEnd = 0, cpuEnd = 0;
    std::pair<double, double> splitEnd;
    QObject::connect(&form1, &forms::main::Form1::runStateChanged, &form1, [&] {
        if (form1.runInProgress())
            return;
        wallEnd = monotonicSeconds();
        cpuEnd = processCpuSeconds();
        splitEnd = userAndSystemSeconds();
        if (repaints)
            meter.nextStep();
        // Let the finish repaint before the report.
        QTimer::singleShot(200, qApp, &QCoreApplication::quit);
    });

    const double wallStart = monotonicSeconds();
    const double cpuStart = processCpuSeconds();
    const auto splitStart = userAndSystemSeconds();
    if (!form1.clickControl(QStringLiteral("Command1"))) {
        std::fputs("spiral-bench-run: cannot press ПРОФИЛЬ\n", stderr);
        return 1;
    }
    QApplication::exec();
    std::printf("wall_s %.6f\ncpu_s %.6f\nuser_s %.6f\nsystem_s %.6f\npauses %ld\n", wallEnd - wallStart,
                cpuEnd - cpuStart, splitEnd.first - splitStart.first, splitEnd.second - splitStart.second, pauses);
    std::vector<double> late;
    for (std::size_t k = 1; k < stepEnds.size(); ++k)
        late.push_back((stepEnds[k] - stepEnds[k - 1] - 0.010) * 1e6);
    std::sort(late.begin(), late.end());
    if (!late.empty())
        std::printf("late_us_median %.1f\nlate_us_max %.1f\n", late[late.size() / 2], late.back());
    if (repaints)
        meter.report();
    return 0;
}

// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#include "replay.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <istream>
#include <ostream>
#include <string>

Replay::Replay(bool realClock) : m_realClock(realClock)
{
    if (realClock)
        m_clock = std::make_unique<rt::RealClock>();
    else
        m_clock = std::make_unique<rt::SimulatedClock>();
    rt::setHost(this);
    m_program = std::make_unique<app::Program>(*m_clock);
    m_session = std::make_unique<Session>(*m_program);
    m_program->start();
}

Replay::~Replay() = default;

void Replay::end(int status) { m_session->recordEnd(status); }

void Replay::message(QWidget *, Icon, const QString &title, const QString &text)
{
    // Recorded and dismissed at once: a replay never blocks on a message box.
    m_session->recordMessage(title, text);
}

int Replay::run(std::istream &in, std::ostream &out)
{
    std::string raw;
    while (std::getline(in, raw)) {
        const std::optional<Session::Line> line = Session::parse(QString::fromStdString(raw));
        if (!line)
            continue;
        if (!execute(*line, out)) {
            std::fprintf(stderr, "spiral-insert-replay: unknown command: %s\n", raw.c_str());
            return 2;
        }
        if (const std::optional<int> status = m_session->exitStatus()) {
            out << m_session->dump() << '\n' << std::flush;
            return *status;
        }
    }
    return 0;
}

bool Replay::execute(const Session::Line &line, std::ostream &out)
{
    const QString argument = line.argument.trimmed();
    if (line.command == u"steps") {
        bool ok = false;
        const long steps = argument.toLong(&ok);
        ok = ok && steps >= 0;
        if (ok)
            runEventLoopFor(steps);
        return ok;
    }
    if (line.command == u"finish" && argument.isEmpty()) {
        runEventLoopFor(-1);
        return true;
    }
    return m_session->execute(line, out);
}

void Replay::runEventLoopFor(long steps)
{
    auto &form1 = m_program->form1();
    long drawn = 0;
    QObject counter;
    QObject::connect(&form1, &forms::main::Form1::stepDrawn, &counter, [&drawn] { ++drawn; });
    // On the simulated clock a run's next step is always posted before the
    // loop comes round again, so the loop takes the posted events as they come
    // and never waits. Waiting would leave it to the platform to wake the loop
    // for an event posted while others were delivered, which Qt's event loop
    // on Windows (under Wine) was seen to miss: the loop then slept until some
    // unrelated message came, mostly 30 s later and once not within 5 minutes.
    // The real clock's pauses are real time, slept in the event loop.
    const QEventLoop::ProcessEventsFlags flags = m_realClock ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents;
    // Ending the program from inside the loop leaves it too.
    while (!m_session->exitStatus() && form1.runInProgress() && (steps < 0 || drawn < steps))
        QCoreApplication::processEvents(flags);
}

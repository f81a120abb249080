// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
#include <QObject>
#include <QTimer>
#include <chrono>
#include <memory>

namespace rt {

using Nanoseconds = std::chrono::nanoseconds;

// Wakes its owner from the event loop once the clock has reached a deadline.
// Destroying or re-arming it cancels the pending wake.
class Alarm : public QObject {
    Q_OBJECT
public:
    virtual void arm(Nanoseconds deadline) = 0;
signals:
    void rang();
};

// A monotonic clock with alarms on the event loop. The program uses the real
// one; the replay tool and tests use a simulated one that runs whole runs at once.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Nanoseconds now() const = 0;
    virtual std::unique_ptr<Alarm> makeAlarm() = 0;
};

// std::chrono::steady_clock, with alarms on the platform's precise timer
// watched by the event loop: the program sleeps in the event loop until the
// system wakes it at the deadline, with no spinning through a pause.
class RealClock : public Clock {
public:
    Nanoseconds now() const override;
    std::unique_ptr<Alarm> makeAlarm() override;

private:
    // How long before a deadline its alarm's timer is set, learnt from the
    // wake-up latency of earlier alarms.
    Nanoseconds m_wakeLead = std::chrono::microseconds(100);
};

// Time stands still until an alarm is due; then it jumps to the deadline and the
// alarm rings on the next pass of the event loop.
class SimulatedClock : public Clock {
public:
    Nanoseconds now() const override { return m_now; }
    std::unique_ptr<Alarm> makeAlarm() override;
    void advanceTo(Nanoseconds t) { m_now = std::max(m_now, t); }

private:
    Nanoseconds m_now{0};
};

} // namespace rt

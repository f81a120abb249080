// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#include "clock.h"

#include <QSocketNotifier>
#include <algorithm>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

namespace rt {
namespace {

// Waking a sleeping thread takes the kernel and a virtual machine's scheduler
// a tenth of a millisecond or more, which over hundreds of pauses would add up
// to several per cent. So the timer is set that long before the deadline, and
// the few microseconds left when it fires are waited out on the clock itself.
// The lead follows the wake-up latency seen so far: waking early costs a short
// wait, waking late costs time.
class TimerFdAlarm final : public Alarm {
public:
    explicit TimerFdAlarm(const RealClock &clock, Nanoseconds &lead)
        : m_clock(clock)
        , m_lead(lead)
        , m_fd(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC))
        , m_notifier(m_fd, QSocketNotifier::Read)
    {
        Q_ASSERT(m_fd >= 0);
        connect(&m_notifier, &QSocketNotifier::activated, this, &TimerFdAlarm::expired);
    }
    ~TimerFdAlarm() override
    {
        m_notifier.setEnabled(false);
        ::close(m_fd);
    }

    void arm(Nanoseconds deadline) override
    {
        m_deadline = deadline;
        m_wakeAt = deadline - m_lead;
        itimerspec setting{};
        // A zero it_value would disarm the timer; a deadline at the epoch is long past anyway.
        const auto ns = std::max<long long>(m_wakeAt.count(), 1);
        setting.it_value.tv_sec = time_t(ns / 1'000'000'000);
        setting.it_value.tv_nsec = long(ns % 1'000'000'000);
        timerfd_settime(m_fd, TFD_TIMER_ABSTIME, &setting, nullptr);
    }

private:
    static constexpr Nanoseconds MaxLead = std::chrono::microseconds(500);
    static constexpr Nanoseconds LeadStep = std::chrono::microseconds(10);

    void expired()
    {
        std::uint64_t expirations = 0;
        if (::read(m_fd, &expirations, sizeof expirations) != sizeof expirations)
            return;
        Nanoseconds now = m_clock.now();
        learnLatency(now - m_wakeAt);
        while (now < m_deadline)
            now = m_clock.now();
        emit rang();
    }

    // The lead follows the median latency, a small step up after a late wake and
    // down after an early one. The latency's tail is long, so its mean lies well
    // above the median: a lead at the mean has most wakes wait on the clock, at
    // the median half of them do, and the late half add only microseconds a step.
    void learnLatency(Nanoseconds latency)
    {
        const Nanoseconds lead = latency > m_lead ? m_lead + LeadStep : m_lead - LeadStep;
        m_lead = std::clamp(lead, Nanoseconds(0), MaxLead);
    }

    const RealClock &m_clock;
    Nanoseconds &m_lead;
    Nanoseconds m_deadline{0};
    Nanoseconds m_wakeAt{0};
    int m_fd;
    QSocketNotifier m_notifier;
};

class SimulatedAlarm final : public Alarm {
public:
    explicit SimulatedAlarm(SimulatedClock &clock) : m_clock(clock)
    {
        m_post.setSingleShot(true);
        connect(&m_post, &QTimer::timeout, this, [this] {
            m_clock.advanceTo(m_deadline);
            emit rang();
        });
    }
    void arm(Nanoseconds deadline) override
    {
        m_deadline = deadline;
        m_post.start(0);
    }

private:
    SimulatedClock &m_clock;
    Nanoseconds m_deadline{0};
    QTimer m_post;
};

} // namespace

Nanoseconds RealClock::now() const
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::chrono::seconds(ts.tv_sec) + Nanoseconds(ts.tv_nsec);
}

std::unique_ptr<Alarm> RealClock::makeAlarm() { return std::make_unique<TimerFdAlarm>(*this, m_wakeLead); }

std::unique_ptr<Alarm> SimulatedClock::makeAlarm() { return std::make_unique<SimulatedAlarm>(*this); }

} // namespace rt

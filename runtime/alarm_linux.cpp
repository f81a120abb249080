// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// The real clock's alarm on Linux: a timerfd on CLOCK_MONOTONIC (the clock of
// std::chrono::steady_clock there), watched by the event loop, so the program
// sleeps until the kernel wakes it with sub-millisecond precision.
#include "alarm.h"

#include <QSocketNotifier>
#include <algorithm>
#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

namespace rt {
namespace {

class TimerFdAlarm final : public LeadingAlarm {
public:
    TimerFdAlarm(const RealClock &clock, Nanoseconds &lead)
        : LeadingAlarm(clock, lead, std::chrono::microseconds(500))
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

private:
    Nanoseconds setTimer(Nanoseconds wakeAt) override
    {
        itimerspec setting{};
        // A zero it_value would disarm the timer; a deadline at the epoch is long past anyway.
        const auto ns = std::max<long long>(wakeAt.count(), 1);
        setting.it_value.tv_sec = time_t(ns / 1'000'000'000);
        setting.it_value.tv_nsec = long(ns % 1'000'000'000);
        timerfd_settime(m_fd, TFD_TIMER_ABSTIME, &setting, nullptr);
        return wakeAt;
    }

    void expired()
    {
        std::uint64_t expirations = 0;
        if (::read(m_fd, &expirations, sizeof expirations) == sizeof expirations)
            woke();
    }

    int m_fd;
    QSocketNotifier m_notifier;
};

} // namespace

std::unique_ptr<Alarm> makePlatformAlarm(const RealClock &clock, Nanoseconds &lead)
{
    return std::make_unique<TimerFdAlarm>(clock, lead);
}

} // namespace rt

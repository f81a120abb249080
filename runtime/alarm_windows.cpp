// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// The real clock's alarm on Windows: a waitable timer watched by the event
// loop. The system's default timer tick is about 15.6 ms, which would stretch
// every 10 ms pause by half, so the timer asks for high resolution. Where the
// system refuses that (before Windows 10 1803), a normal waitable timer with
// the system's timer resolution raised to 1 ms stands in, and the wider lead
// it needs is waited out on the clock.
#include "alarm.h"

#include <QWinEventNotifier>
#include <algorithm>
#include <windows.h>
#include <timeapi.h>

// Older MinGW-w64 headers lack the flag that Windows 10 1803 introduced.
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace rt {
namespace {

constexpr Nanoseconds HighResolutionMaxLead = std::chrono::milliseconds(1);
constexpr Nanoseconds CoarseMaxLead = std::chrono::milliseconds(2);

HANDLE createTimer(DWORD flags)
{
    return CreateWaitableTimerExW(nullptr, nullptr, flags, TIMER_MODIFY_STATE | SYNCHRONIZE);
}

class WaitableTimerAlarm final : public LeadingAlarm {
public:
    WaitableTimerAlarm(const RealClock &clock, Nanoseconds &lead, HANDLE timer, bool highResolution)
        : LeadingAlarm(clock, lead, highResolution ? HighResolutionMaxLead : CoarseMaxLead)
        , m_timer(timer)
        , m_raisedResolution(!highResolution && timeBeginPeriod(1) == TIMERR_NOERROR)
        , m_notifier(timer)
    {
        connect(&m_notifier, &QWinEventNotifier::activated, this, [this] { woke(); });
    }
    ~WaitableTimerAlarm() override
    {
        m_notifier.setEnabled(false);
        CancelWaitableTimer(m_timer);
        CloseHandle(m_timer);
        if (m_raisedResolution)
            timeEndPeriod(1);
    }

private:
    // The timer takes a delay relative to now, in units of 100 ns, as a
    // negative number; a positive one would be a date.
    Nanoseconds setTimer(Nanoseconds wakeAt) override
    {
        const Nanoseconds delay = wakeAt - clock().now();
        LARGE_INTEGER due;
        due.QuadPart = -std::max<LONGLONG>(delay.count() / 100, 1);
        SetWaitableTimer(m_timer, &due, 0, nullptr, nullptr, FALSE);
        return wakeAt;
    }

    HANDLE m_timer;
    bool m_raisedResolution;
    QWinEventNotifier m_notifier;
};

} // namespace

std::unique_ptr<Alarm> makePlatformAlarm(const RealClock &clock, Nanoseconds &lead)
{
    if (HANDLE precise = createTimer(CREATE_WAITABLE_TIMER_HIGH_RESOLUTION))
        return std::make_unique<WaitableTimerAlarm>(clock, lead, precise, true);
    return std::make_unique<WaitableTimerAlarm>(clock, lead, createTimer(0), false);
}

} // namespace rt

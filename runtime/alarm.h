// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
#include "clock.h"

namespace rt {

// An alarm of the real clock. Waking a sleeping thread takes the kernel and a
// virtual machine's scheduler a tenth of a millisecond or more (on Windows,
// more), which over hundreds of pauses would add up to several per cent. So
// the platform's timer is set that long before the deadline, and the little
// left when it fires is waited out on the clock itself. The lead follows the
// wake-up latency seen so far: waking early costs a short wait, waking late
// costs time. Each platform supplies only the timer.
class LeadingAlarm : public Alarm {
public:
    LeadingAlarm(const RealClock &clock, Nanoseconds &lead, Nanoseconds maxLead);
    void arm(Nanoseconds deadline) final;

protected:
    // Sets the platform's timer to wake the event loop at the clock's time
    // `wakeAt`, cancelling any earlier setting, and returns the time it is set
    // for: a timer that counts coarser units is set for the last of its ticks
    // before `wakeAt`, so that its rounding never makes a pause late.
    virtual Nanoseconds setTimer(Nanoseconds wakeAt) = 0;
    // Called by the platform's timer when it has fired.
    void woke();
    const RealClock &clock() const { return m_clock; }

private:
    void learnLatency(Nanoseconds latency);

    const RealClock &m_clock;
    Nanoseconds &m_lead;
    const Nanoseconds m_maxLead;
    Nanoseconds m_deadline{0};
    Nanoseconds m_timerSetFor{0};
};

// The alarm of this platform's real clock; each platform's file defines it.
std::unique_ptr<Alarm> makePlatformAlarm(const RealClock &clock, Nanoseconds &lead);

} // namespace rt

// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#include "clock.h"
#include "alarm.h"

#include <algorithm>

namespace rt {

LeadingAlarm::LeadingAlarm(const RealClock &clock, Nanoseconds &lead, Nanoseconds maxLead)
    : m_clock(clock), m_lead(lead), m_maxLead(maxLead)
{
}

void LeadingAlarm::arm(Nanoseconds deadline)
{
    m_deadline = deadline;
    m_timerSetFor = setTimer(deadline - m_lead);
}

void LeadingAlarm::woke()
{
    Nanoseconds now = m_clock.now();
    learnLatency(now - m_timerSetFor);
    while (now < m_deadline)
        now = m_clock.now();
    emit rang();
}

// The lead follows the median latency, a small step up after a late wake and
// down after an early one. The latency's tail is long, so its mean lies well
// above the median: a lead at the mean has most wakes wait on the clock, at
// the median half of them do, and the late half add only microseconds a step.
void LeadingAlarm::learnLatency(Nanoseconds latency)
{
    constexpr Nanoseconds LeadStep = std::chrono::microseconds(10);
    const Nanoseconds lead = latency > m_lead ? m_lead + LeadStep : m_lead - LeadStep;
    m_lead = std::clamp(lead, Nanoseconds(0), m_maxLead);
}

namespace {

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
    return std::chrono::duration_cast<Nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

std::unique_ptr<Alarm> RealClock::makeAlarm() { return makePlatformAlarm(*this, m_wakeLead); }

std::unique_ptr<Alarm> SimulatedClock::makeAlarm() { return std::make_unique<SimulatedAlarm>(*this); }

} // namespace rt

// SPDX-FileCopyrightText: The spiral-insert authors
// SPDX-License-Identifier: MIT

// The real clock's alarm in the browser: a precise Qt timer, which the event
// loop there turns into the page's own timer. The page's timers count whole
// milliseconds and fire late rather than early, so the delay is rounded up
// and the lead learnt from the lateness takes up the rest.
#include "alarm.h"

#include <algorithm>

namespace rt {
namespace {

using std::chrono::milliseconds;

class BrowserTimerAlarm final : public LeadingAlarm {
public:
    BrowserTimerAlarm(const RealClock &clock, Nanoseconds &lead) : LeadingAlarm(clock, lead, milliseconds(2))
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] { woke(); });
    }

private:
    void setTimer(Nanoseconds wakeAt) override
    {
        const milliseconds delay = std::chrono::ceil<milliseconds>(wakeAt - clock().now());
        m_timer.start(std::max(delay, milliseconds(0)));
    }

    QTimer m_timer;
};

} // namespace

std::unique_ptr<Alarm> makePlatformAlarm(const RealClock &clock, Nanoseconds &lead)
{
    return std::make_unique<BrowserTimerAlarm>(clock, lead);
}

} // namespace rt

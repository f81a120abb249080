// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// The real clock's alarm in the browser: the page's own timer (setTimeout),
// which counts whole milliseconds and fires late rather than early. The delay
// is rounded up, and the lead learnt from the lateness takes up the rest.
// Not a QTimer: Qt's event loop here sets the page's timer a little short of a
// Qt timer's due time and, finding it not yet due, sets another one at once,
// which the browser holds back for 4 ms once timers nest; a run of 10 ms pauses
// then loses about a tenth of its pace.
#include "alarm.h"

#include <algorithm>
#include <cmath>
#include <emscripten/eventloop.h>

namespace rt {
namespace {

class BrowserTimerAlarm final : public LeadingAlarm {
public:
    BrowserTimerAlarm(const RealClock &clock, Nanoseconds &lead)
        : LeadingAlarm(clock, lead, std::chrono::milliseconds(2))
    {
    }
    ~BrowserTimerAlarm() override { cancel(); }

private:
    void setTimer(Nanoseconds wakeAt) override
    {
        cancel();
        const double milliseconds = std::ceil(std::chrono::duration<double, std::milli>(wakeAt - clock().now()).count());
        m_timeout = emscripten_set_timeout(&BrowserTimerAlarm::fired, std::max(milliseconds, 0.0), this);
    }

    static void fired(void *alarm)
    {
        auto *self = static_cast<BrowserTimerAlarm *>(alarm);
        self->m_timeout = 0;
        self->woke();
    }

    void cancel()
    {
        if (m_timeout)
            emscripten_clear_timeout(m_timeout);
        m_timeout = 0;
    }

    long m_timeout = 0; // the page's id of the pending timer; 0 for none
};

} // namespace

std::unique_ptr<Alarm> makePlatformAlarm(const RealClock &clock, Nanoseconds &lead)
{
    return std::make_unique<BrowserTimerAlarm>(clock, lead);
}

} // namespace rt

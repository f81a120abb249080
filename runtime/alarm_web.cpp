// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// The real clock's alarm in the browser: the page's own timer (setTimeout),
// which counts whole milliseconds and fires late rather than early. The delay
// is rounded down, so that the rounding never makes a pause late (at most a
// millisecond more is waited out on the clock), and the lead is learnt from
// the lateness of the timer itself.
// Not a QTimer: Qt's event loop here sets the page's timer a little short of a
// Qt timer's due time and, finding it not yet due, sets another one at once,
// which the browser holds back for 4 ms once timers nest; a run of 10 ms pauses
// then loses about a tenth of its pace.
#include "alarm.h"

#include <algorithm>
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
    Nanoseconds setTimer(Nanoseconds wakeAt) override
    {
        cancel();
        const Nanoseconds now = clock().now();
        using std::chrono::milliseconds;
        const milliseconds delay = std::max(std::chrono::floor<milliseconds>(wakeAt - now), milliseconds(0));
        m_timeout = emscripten_set_timeout(&BrowserTimerAlarm::fired, double(delay.count()), this);
        return now + delay;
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

// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// The alarm of the real clock over a platform timer that counts whole
// milliseconds, as the page's timer in the browser does: the timer is set for
// the last whole millisecond before the wake-up, the pause still ends no
// earlier than its deadline, and the lead follows the timer's own lateness,
// measured from the time it was set for.

#include "runtime/alarm.h"

#include <QtTest>
#include <chrono>
#include <thread>

using namespace std::chrono_literals;
using rt::Nanoseconds;

namespace {

class MillisecondAlarm final : public rt::LeadingAlarm {
public:
    MillisecondAlarm(const rt::RealClock &clock, Nanoseconds &lead) : LeadingAlarm(clock, lead, 2ms) {}

    // The timer fires `lateness` after the time it was set for.
    void fire(Nanoseconds lateness)
    {
        std::this_thread::sleep_until(std::chrono::steady_clock::time_point(setFor + lateness));
        woke();
    }

    Nanoseconds askedFor{0}, setFor{0};

private:
    Nanoseconds setTimer(Nanoseconds wakeAt) override
    {
        const Nanoseconds now = clock().now();
        askedFor = wakeAt;
        setFor = now + std::chrono::floor<std::chrono::milliseconds>(wakeAt - now);
        return setFor;
    }
};

} // namespace

class LeadingAlarmTest : public QObject {
    Q_OBJECT
private slots:
    void timerSetBeforeTheWakeUp();
    void lateness_data();
    void lateness();
};

void LeadingAlarmTest::timerSetBeforeTheWakeUp()
{
    rt::RealClock clock;
    Nanoseconds lead = 300us;
    MillisecondAlarm alarm(clock, lead);
    const Nanoseconds deadline = clock.now() + 10ms + 700us;
    alarm.arm(deadline);
    QCOMPARE(alarm.askedFor, deadline - 300us);
    QVERIFY(alarm.setFor <= alarm.askedFor);
    QVERIFY(alarm.askedFor - alarm.setFor < 1ms);
}

void LeadingAlarmTest::lateness_data()
{
    QTest::addColumn<qint64>("latenessMicroseconds");
    QTest::addColumn<qint64>("leadMicroseconds");
    QTest::addColumn<qint64>("learntMicroseconds");
    // Later than the lead: the lead grows a step, although the timer, set
    // 0.8 ms before the wake-up it was asked for, still fired before that.
    QTest::newRow("late") << qint64(300) << qint64(100) << qint64(110);
    // At the largest lead already: it stays there.
    QTest::newRow("late at the largest lead") << qint64(2500) << qint64(2000) << qint64(2000);
}

void LeadingAlarmTest::lateness()
{
    QFETCH(qint64, latenessMicroseconds);
    QFETCH(qint64, leadMicroseconds);
    QFETCH(qint64, learntMicroseconds);
    rt::RealClock clock;
    Nanoseconds lead = std::chrono::microseconds(leadMicroseconds);
    MillisecondAlarm alarm(clock, lead);
    Nanoseconds rangAt{0};
    connect(&alarm, &rt::Alarm::rang, this, [&] { rangAt = clock.now(); });

    // Most of a millisecond past a whole one: the timer is set well before the wake-up.
    const Nanoseconds deadline = clock.now() + 20ms + 900us;
    alarm.arm(deadline);
    alarm.fire(std::chrono::microseconds(latenessMicroseconds));

    QVERIFY(rangAt >= deadline);
    QCOMPARE(lead, Nanoseconds(std::chrono::microseconds(learntMicroseconds)));
}

QTEST_MAIN(LeadingAlarmTest)
#include "tst_leading_alarm.moc"

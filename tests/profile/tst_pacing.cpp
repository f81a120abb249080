// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// Every step of a run waits at least 10 ms after the one before, on the
// simulated clock of the replay tool and on the real monotonic clock.

#include "session.h"

#include <QtTest>
#include <chrono>

using namespace std::chrono_literals;

class Pacing : public QObject {
    Q_OBJECT
private slots:
    void simulatedClock_data();
    void simulatedClock();
    void realClock();
};

void Pacing::simulatedClock_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<int>("steps");
    QTest::newRow("360") << "360" << 359;
    QTest::newRow("2.5") << "2.5" << 1;
}

// The clock time seen at each drawn step: the first at least 10 ms after the
// click, each later one at least 10 ms after the one before.
void Pacing::simulatedClock()
{
    QFETCH(QString, total);
    QFETCH(int, steps);
    Session s;
    std::vector<rt::Nanoseconds> drawnAt;
    QObject::connect(&s.form(), &forms::main::Form1::stepDrawn, &s.form(),
                     [&] { drawnAt.push_back(s.clock().now()); });
    const rt::Nanoseconds clicked = s.clock().now();
    s.runProfile(total);
    QCOMPARE(int(drawnAt.size()), steps);
    rt::Nanoseconds previous = clicked;
    for (rt::Nanoseconds t : drawnAt) {
        QVERIFY2(t - previous >= 10ms, qPrintable(QString::number((t - previous).count())));
        previous = t;
    }
}

// Total 20 on the real clock: 19 pauses, so at least 190 ms of wall time, and
// no two steps closer than 10 ms on the monotonic clock.
void Pacing::realClock()
{
    Session s(std::make_unique<rt::RealClock>());
    std::vector<std::chrono::steady_clock::time_point> drawnAt;
    QObject::connect(&s.form(), &forms::main::Form1::stepDrawn, &s.form(),
                     [&] { drawnAt.push_back(std::chrono::steady_clock::now()); });
    const auto clicked = std::chrono::steady_clock::now();
    s.runProfile(QStringLiteral("20"));
    const auto elapsed = std::chrono::steady_clock::now() - clicked;
    QCOMPARE(int(drawnAt.size()), 19);
    QVERIFY2(elapsed >= 190ms, qPrintable(QString::number(elapsed.count())));
    auto previous = clicked;
    for (auto t : drawnAt) {
        QVERIFY(t - previous >= 10ms);
        previous = t;
    }
}

QTEST_MAIN(Pacing)
#include "tst_pacing.moc"

// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
// The program started in-process as a person meets it: the main window shown,
// clicks through the buttons, pauses on a simulated (or real) clock, message
// boxes recorded instead of shown.

#include "app/program.h"
#include "reference.h"
#include "runtime/clock.h"
#include "runtime/host.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <vector>

struct RecordedMessage {
    QString title, text;
};

class RecordingHost : public rt::Host {
public:
    void end(int status) override { ended.push_back(status); }
    void message(QWidget *, Icon, const QString &title, const QString &text) override
    {
        messages.push_back({title, text});
    }
    std::vector<int> ended;
    std::vector<RecordedMessage> messages;
};

class Session {
public:
    explicit Session(std::unique_ptr<rt::Clock> clock = std::make_unique<rt::SimulatedClock>())
        : m_clock(std::move(clock))
    {
        rt::setHost(&host);
        program = std::make_unique<app::Program>(*m_clock);
        program->start();
    }
    ~Session() { rt::setHost(nullptr); }

    forms::main::Form1 &form() { return program->form1(); }
    rt::Clock &clock() { return *m_clock; }

    bool click(const char *button) { return form().clickControl(QString::fromLatin1(button)); }
    void type(const QString &text) { form().Text1->setText(text); }

    // Clicks "ПРОФИЛЬ" with this total and lets the run go to its end.
    void runProfile(const QString &total)
    {
        type(total);
        QVERIFY(click("Command1"));
        finish();
    }
    void finish()
    {
        QElapsedTimer guard;
        guard.start();
        while (form().runInProgress() && guard.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QVERIFY(!form().runInProgress());
    }
    // Lets the event loop draw this many steps of the run in progress.
    void steps(int count)
    {
        int drawn = 0;
        QObject counter;
        QObject::connect(&form(), &forms::main::Form1::stepDrawn, &counter, [&drawn] { ++drawn; });
        // One pass at a time: a pass with a time limit would run on through
        // the alarms that the steps keep arming.
        while (form().runInProgress() && drawn < count)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // Gives pending events (and any pending alarm) a chance to run.
    void settle(int passes = 50)
    {
        for (int n = 0; n < passes; ++n)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    RecordingHost host;
    std::unique_ptr<app::Program> program;

private:
    std::unique_ptr<rt::Clock> m_clock;
};

// Compares the drawing operations with the reference, op by op and bit for bit.
inline void compareOps(const std::vector<rt::DrawOp> &actual, const std::vector<reference::Op> &expected)
{
    using reference::sameBits;
    QCOMPARE(actual.size(), expected.size());
    for (std::size_t n = 0; n < actual.size(); ++n) {
        const rt::DrawOp &a = actual[n];
        const reference::Op &e = expected[n];
        const QByteArray where = QByteArray("op ") + QByteArray::number(qulonglong(n)) + " (step " +
                                 QByteArray::number(e.step) + ")";
        QVERIFY2(int(a.kind) == int(e.kind), where.constData());
        QVERIFY2(a.color == e.color, where.constData());
        QVERIFY2(sameBits(a.x1, e.x1) && sameBits(a.y1, e.y1), where.constData());
        switch (e.kind) {
        case reference::Op::Line:
            QVERIFY2(sameBits(a.x2, e.x2) && sameBits(a.y2, e.y2), where.constData());
            break;
        case reference::Op::Circle:
            QVERIFY2(sameBits(a.r, e.r), where.constData());
            break;
        case reference::Op::Print:
            QVERIFY2(a.text == e.text, where.constData());
            break;
        case reference::Op::PSet:
            break;
        }
    }
}

// Compares a scene number with the reference: unset with unset, set values bit for bit.
inline bool sameNumber(const rt::Number &actual, const reference::Num &expected)
{
    if (!expected)
        return !actual.isSet();
    return actual.isSet() && reference::sameBits(actual.value(), *expected);
}

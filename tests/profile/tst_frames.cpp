// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// A run on the real clock shows its drawing a frame at a time while it runs:
// each frame is repainted right after the step that found it due, in the same
// wake-up, and the drawing of the last frame still reaches the window after
// the run has ended.

#include "session.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QtTest>

namespace {

// What happened, in order: the event loop about to wait ('B'), a step drawn
// ('S'), the main window painted ('P').
class Trace : public QObject {
public:
    explicit Trace(forms::main::Form1 &form) : m_form(form)
    {
        form.installEventFilter(this);
        connect(&form, &forms::main::Form1::stepDrawn, this, [this] { events += 'S'; });
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                [this] { events += 'B'; });
    }
    ~Trace() override { m_form.removeEventFilter(this); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            events += 'P';
        return false;
    }

    QByteArray events;

private:
    forms::main::Form1 &m_form;
};

} // namespace

class Frames : public QObject {
    Q_OBJECT
private slots:
    void runRepaintsFromItsOwnWakeUps();
};

void Frames::runRepaintsFromItsOwnWakeUps()
{
    Session s(std::make_unique<rt::RealClock>());
    s.settle();
    Trace trace(s.form());
    s.runProfile(QStringLiteral("60"));
    QTRY_VERIFY_WITH_TIMEOUT(trace.events.endsWith('P'), 2000); // the last frame is shown

    const QByteArray &events = trace.events;
    const qsizetype firstStep = events.indexOf('S'), lastStep = events.lastIndexOf('S');
    QCOMPARE(events.count('S'), 59);

    int paintsDuringRun = 0, paintsAfterStep = 0;
    for (qsizetype n = firstStep; n < lastStep; ++n) {
        if (events[n] != 'P')
            continue;
        ++paintsDuringRun;
        // Nothing but other paints between this paint and the step before it:
        // the frame took no wake-up of its own.
        qsizetype before = n - 1;
        while (events[before] == 'P')
            --before;
        paintsAfterStep += events[before] == 'S';
    }
    // About 600 ms of steps at a frame every 50 ms or so: the drawing is shown
    // as it goes, and several steps share a frame. A step held up for long on a
    // busy machine may leave one frame to the timer, but not most of them.
    QVERIFY2(paintsDuringRun >= 5, events.constData());
    QVERIFY2(paintsDuringRun <= 59 / 2, events.constData());
    QVERIFY2(paintsAfterStep * 4 >= paintsDuringRun * 3, events.constData());
}

QTEST_MAIN(Frames)
#include "tst_frames.moc"

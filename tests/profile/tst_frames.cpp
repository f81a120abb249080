// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// A run on the real clock shows its drawing a frame at a time while it runs:
// a frame is repainted by the first step that finds it due, in the same
// wake-up, and the drawing of the last frame still reaches the window after
// the run has ended. What the steps' times are is up to the machine (a busy
// one holds steps up), so the test judges every frame by the times it saw:
// a frame left to the window's own timer is right only if no step came while
// it was due.

#include "session.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QEvent>
#include <QtTest>

#include <vector>

namespace {

// How old a frame is when a step shows it.
constexpr qint64 FrameNanoseconds = 50'000'000;
// The frame's age is read in whole milliseconds, so a step up to a millisecond
// past the due time may still find it not due.
constexpr qint64 AgeReadingNanoseconds = 1'000'000;

// What happened, in order, and when: the event loop about to wait ('B'), a
// step drawn ('S'), the main window painted ('P').
class Trace : public QObject {
public:
    explicit Trace(forms::main::Form1 &form) : m_form(form)
    {
        m_time.start();
        form.installEventFilter(this);
        connect(&form, &forms::main::Form1::stepDrawn, this, [this] { record('S'); });
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                [this] { record('B'); });
    }
    ~Trace() override { m_form.removeEventFilter(this); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            record('P');
        return false;
    }

    QByteArray events;
    std::vector<qint64> times; // nanoseconds since the trace began, one per event

private:
    void record(char kind)
    {
        events += kind;
        times.push_back(m_time.nsecsElapsed());
    }

    forms::main::Form1 &m_form;
    QElapsedTimer m_time;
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
    const std::vector<qint64> &times = trace.times;
    const qsizetype firstStep = events.indexOf('S'), lastStep = events.lastIndexOf('S');
    QCOMPARE(events.count('S'), 59);

    // A frame opens with the first drawing after the paint that showed the
    // frame before it: its age counts from no earlier than that paint and no
    // later than the frame's first step. While the steps go on, nothing else
    // paints the window; the first frame opens before the steps, at the run's
    // set-up.
    qsizetype previousPaint = -1, frameFirstStep = firstStep;
    int paintsDuringRun = 0;
    for (qsizetype n = firstStep; n < lastStep; ++n) {
        if (events[n] == 'S' && frameFirstStep < 0)
            frameFirstStep = n;
        // Paints one after the other belong to the same showing.
        if (events[n] != 'P' || events[n - 1] == 'P')
            continue;
        const QByteArray where = events.left(n + 1);
        if (events[n - 1] == 'S') {
            // Shown by a step, in its wake-up: only once the frame was due.
            if (previousPaint >= 0)
                QVERIFY2(times[n] - times[previousPaint] > FrameNanoseconds, where.constData());
        } else if (frameFirstStep >= 0) {
            // Shown by the window's timer: no step of the frame came while it
            // was due, the last one included.
            const qsizetype frameLastStep = events.lastIndexOf('S', n);
            QVERIFY2(times[frameLastStep] - times[frameFirstStep] < FrameNanoseconds + AgeReadingNanoseconds,
                     where.constData());
        }
        ++paintsDuringRun;
        previousPaint = n;
        frameFirstStep = -1;
    }
    // About 600 ms of steps at least 10 ms apart, and a frame is shown by the
    // seventh step of it at the latest: the drawing is shown as it goes.
    QVERIFY2(paintsDuringRun >= 5, events.constData());
}

QTEST_MAIN(Frames)
#include "tst_frames.moc"

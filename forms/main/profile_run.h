// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
#include "runtime/clock.h"
#include "runtime/number.h"

#include <memory>
#include <vector>

namespace forms::main {

class Form1;

// One profile run: after its set-up, one step per pause of at least 10 ms taken
// in the event loop, then the finish. The run owns its working arrays; they are
// created with it and discarded when it finishes.
class ProfileRun {
public:
    ProfileRun(Form1 &form, rt::Clock &clock);
    ~ProfileRun();

    // Set-up, then the first pause. The total has been checked by the caller.
    void start(double total);
    bool inProgress() const { return m_inProgress; }

private:
    void pause();
    void wake();
    void step();
    void drawQuarterLabel(double x, double y, double r);
    void drawTurnedDiameter(double x, double y, double r);
    void drawEdgeTraces(double x, double y, double r);
    void finish();

    Form1 &m_form;
    rt::Clock &m_clock;
    std::unique_ptr<rt::Alarm> m_alarm;
    rt::Nanoseconds m_deadline{0};
    bool m_inProgress = false;

    // The loop's own counter, end value and step, taken at set-up.
    long m_i = 2;
    double m_end = 0;
    int m_step = 1;

    // Working arrays; element 0 is never assigned.
    std::vector<rt::Number> POS_X, POS_Y, ANGLE, OFFSET_A;
    std::vector<double> OFFSET_B;
};

} // namespace forms::main

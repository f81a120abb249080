// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
#include "forms/instances.h"
#include "forms/main/form1.h"
#include "forms/scheme/form2.h"
#include "runtime/clock.h"

#include <memory>

namespace app {

// Settings that must be made before the application object exists.
void prepareProcess();
// The application's names, and the design's font faces that Linux lacks mapped
// to metric-compatible ones; once the application object exists.
void configureApplication();

// The program: its two window instances and its start-up.
class Program : public forms::Instances {
public:
    explicit Program(rt::Clock &clock);
    ~Program() override;

    // Creates the main window (its load handler runs) and shows it.
    void start();

    forms::main::Form1 &form1() override { return *m_form1; }
    forms::scheme::Form2 &form2() override;
    // The scheme window, or null before the first "Основная схема".
    forms::scheme::Form2 *existingForm2() const { return m_form2.get(); }

private:
    rt::Clock &m_clock;
    std::unique_ptr<forms::scheme::Form2> m_form2;
    std::unique_ptr<forms::main::Form1> m_form1;
};

} // namespace app

// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
#include "forms/instances.h"
#include "forms/main/form1.h"
#include "forms/scheme/form2.h"
#include "runtime/clock.h"
#include "runtime/host.h"

#include <QString>
#include <memory>
#include <optional>

namespace app {

// Settings that must be made before the application object exists.
void prepareProcess();
// The application's names, Qt's own texts in Russian (installQtTranslation,
// any complaint said once on standard error), and the design's font faces that
// Linux lacks mapped to metric-compatible ones; once the application object
// exists and before any window does.
void configureApplication();

// Qt's Russian translation as the program embeds it.
inline constexpr char QtTranslationResource[] = ":/translations/qtbase_ru.qm";
// Loads Qt's Russian translation from `file` and installs it, so that the texts
// Qt draws itself (the text box's context menu, a message box's buttons) read
// in Russian whatever the system language. If the file is missing or is not a
// translation, nothing is installed and Qt's texts stay in English: returns why.
std::optional<QString> installQtTranslation(const QString &file = QString::fromLatin1(QtTranslationResource));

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

// The program as the desktop runs it: on the desktop's host (its message boxes
// and its exit) and the real clock, both kept for the program's whole life.
class DesktopProgram {
public:
    DesktopProgram();

    // Creates the main window and shows it.
    void start() { m_program.start(); }
    Program &program() { return m_program; }

private:
    rt::DesktopHost m_host;
    rt::RealClock m_clock;
    Program m_program{m_clock};
};

} // namespace app

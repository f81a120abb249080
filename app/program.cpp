// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#include "program.h"

#include <QFont>
#include <QGuiApplication>

namespace app {

void prepareProcess()
{
    // A profile run repaints a few small rectangles many times a second. Sent
    // through the X connection instead of shared memory they cost about a fifth
    // fewer system calls and thread wake-ups: shared memory adds a message from
    // the server after every repaint before the buffer may be reused.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

void configureApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("spiral-insert"));
    QGuiApplication::setDesktopFileName(QStringLiteral("spiral-insert"));
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
}

Program::Program(rt::Clock &clock) : m_clock(clock) {}

Program::~Program() = default;

void Program::start()
{
    m_form1 = std::make_unique<forms::main::Form1>(*this, m_clock);
    m_form1->Show();
}

forms::scheme::Form2 &Program::form2()
{
    // Created by its first use only, so its pictures load when it is first shown.
    if (!m_form2)
        m_form2 = std::make_unique<forms::scheme::Form2>(*this);
    return *m_form2;
}

} // namespace app

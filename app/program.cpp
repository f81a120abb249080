// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#include "program.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QTranslator>

#include <cstdio>
#include <utility>

namespace app {

void prepareProcess()
{
    // A profile run repaints a few small rectangles many times a second. Sent
    // through the X connection instead of shared memory they cost about a fifth
    // fewer system calls and thread wake-ups: shared memory adds a message from
    // the server after every repaint before the buffer may be reused.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    // Qt on Linux joins the accessibility bus only if a screen reader was on
    // when the program started, and never notices one started later. Joined
    // always, the program is there for a screen reader whenever it comes; with
    // none listening, Qt sends nothing, and without a bus it runs as before.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
}

std::optional<QString> installQtTranslation(const QString &file)
{
    // Parented to the application, so it lasts as long as Qt may ask it for a text.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(file) && QCoreApplication::installTranslator(translator))
        return std::nullopt;
    delete translator;
    return QFile::exists(file) ? QStringLiteral("%1 is not a Qt translation file").arg(file)
                               : QStringLiteral("%1 is missing").arg(file);
}

void configureApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("spiral-insert"));
    // The desktop entry's name without ".desktop": under Wayland the window's
    // app id, by which the desktop finds the entry and its emblem; under X11 the
    // window's class is the application name above, the entry's StartupWMClass.
    QGuiApplication::setDesktopFileName(QStringLiteral("spiral-insert"));
    // Before any window exists, so that every text Qt draws is translated.
    static bool complained = false;
    if (const auto complaint = installQtTranslation(); complaint && !std::exchange(complained, true))
        std::fprintf(stderr, "spiral-insert: Qt's Russian translation could not be loaded (%s); Qt's own texts "
                             "(the text box's context menu, the buttons of message boxes) stay in English.\n",
                     qPrintable(*complaint));
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
}

Program::Program(rt::Clock &clock) : m_clock(clock) {}

Program::~Program() = default;

DesktopProgram::DesktopProgram() { rt::setHost(&m_host); }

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

// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#include "replay.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <istream>
#include <ostream>
#include <string>

Replay::Replay(bool realClock)
{
    if (realClock)
        m_clock = std::make_unique<rt::RealClock>();
    else
        m_clock = std::make_unique<rt::SimulatedClock>();
    rt::setHost(this);
    m_program = std::make_unique<app::Program>(*m_clock);
    m_program->start();
}

Replay::~Replay() = default;

void Replay::end(int status)
{
    if (!m_exitStatus)
        m_exitStatus = status;
}

void Replay::message(QWidget *, Icon, const QString &title, const QString &text)
{
    // Recorded and dismissed at once: a replay never blocks on a message box.
    m_messages.push_back({title, text});
}

int Replay::run(std::istream &in, std::ostream &out)
{
    std::string raw;
    while (std::getline(in, raw)) {
        const QString line = QString::fromStdString(raw);
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype blank = line.indexOf(u' ');
        const QString command = blank < 0 ? line : line.left(blank);
        const QString argument = blank < 0 ? QString() : line.mid(blank + 1);
        if (!execute(command, argument, out)) {
            std::fprintf(stderr, "spiral-insert-replay: unknown command: %s\n", raw.c_str());
            return 2;
        }
        if (m_exitStatus) {
            out << dump(*m_program, true, m_messages) << '\n' << std::flush;
            return *m_exitStatus;
        }
    }
    return 0;
}

bool Replay::execute(const QString &command, const QString &argument, std::ostream &out)
{
    bool ok = true;
    if (command == u"type") {
        m_program->form1().Text1->setText(argument);
    } else if (command == u"click") {
        ok = click(argument.trimmed());
    } else if (command == u"close") {
        ok = close(argument.trimmed());
    } else if (command == u"height") {
        const double twips = argument.trimmed().toDouble(&ok);
        ok = ok && twips >= 1 && twips <= 1e6;
        if (ok)
            m_program->form1().setOuterHeight(float(twips));
    } else if (command == u"steps") {
        const long steps = argument.trimmed().toLong(&ok);
        ok = ok && steps >= 0;
        if (ok)
            runEventLoopFor(steps);
    } else if (command == u"finish" && argument.trimmed().isEmpty()) {
        runEventLoopFor(-1);
    } else if (command == u"dump" && argument.trimmed().isEmpty()) {
        out << dump(*m_program, false, m_messages) << '\n' << std::flush;
    } else {
        ok = false;
    }
    return ok;
}

rt::Form *Replay::form(const QString &name)
{
    if (name == u"Form1")
        return &m_program->form1();
    if (name == u"Form2")
        return m_program->existingForm2();
    return nullptr;
}

bool Replay::click(const QString &target)
{
    const qsizetype dot = target.indexOf(u'.');
    const QString formName = target.left(dot);
    if (dot < 0 || (formName != u"Form1" && formName != u"Form2"))
        return false;
    rt::Form *window = form(formName);
    const QString control = target.mid(dot + 1);
    if (window && !window->control<rt::Control>(control.toLatin1().constData()))
        return false;
    if (window)
        window->clickControl(control);
    return true;
}

bool Replay::close(const QString &formName)
{
    if (formName != u"Form1" && formName != u"Form2")
        return false;
    rt::Form *window = form(formName);
    if (window && window->isVisible())
        window->close();
    return true;
}

void Replay::runEventLoopFor(long steps)
{
    auto &form1 = m_program->form1();
    long drawn = 0;
    QObject counter;
    QObject::connect(&form1, &forms::main::Form1::stepDrawn, &counter, [&drawn] { ++drawn; });
    // Ending the program from inside the loop leaves it too.
    while (!m_exitStatus && form1.runInProgress() && (steps < 0 || drawn < steps))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT
#include "session.h"

#include "app/program.h"

#include <ostream>

Session::Session(app::Program &program) : m_program(program) {}

// Splits only at the first space, so "type a b" gives command "type" and argument "a b". A line is
// a comment only when '#' is its very first character.
std::optional<Session::Line> Session::parse(const QString &line)
{
    if (line.trimmed().isEmpty() || line.startsWith(u'#'))
        return std::nullopt;
    const qsizetype blank = line.indexOf(u' ');
    if (blank < 0)
        return Line{line, QString()};
    return Line{line.left(blank), line.mid(blank + 1)};
}

bool Session::execute(const Line &line, std::ostream &out)
{
    const QString &command = line.command;
    const QString &argument = line.argument;
    bool ok = true;
    // The text is taken untrimmed, so any spaces around it reach the text box; every other command
    // trims its argument.
    if (command == u"type") {
        m_program.form1().Text1->setText(argument);
    } else if (command == u"click") {
        ok = click(argument.trimmed());
    } else if (command == u"close") {
        ok = close(argument.trimmed());
    } else if (command == u"height") {
        // The height in twips must parse and lie within 1 to 1e6, so "height 0" fails; it is then
        // narrowed to float.
        const double twips = argument.trimmed().toDouble(&ok);
        ok = ok && twips >= 1 && twips <= 1e6;
        if (ok)
            m_program.form1().setOuterHeight(float(twips));
    } else if (command == u"dump" && argument.trimmed().isEmpty()) {
        out << dump() << '\n' << std::flush;
    } else {
        ok = false;
    }
    return ok;
}

void Session::recordMessage(const QString &title, const QString &text) { m_messages.push_back({title, text}); }

void Session::recordEnd(int status)
{
    if (!m_exitStatus)
        m_exitStatus = status;
}

std::string Session::dump() const { return ::dump(m_program, m_exitStatus.has_value(), m_messages); }

rt::Form *Session::form(const QString &name)
{
    if (name == u"Form1")
        return &m_program.form1();
    if (name == u"Form2")
        return m_program.existingForm2();
    return nullptr;
}

// The target is "Form.control", and the form part must be Form1 or Form2. Before Form2 exists,
// "Form2.anything" is accepted and does nothing. On an existing window the control, looked up by
// its Latin-1 name, must exist or the command fails.
bool Session::click(const QString &target)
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

// Closing a window that does not exist yet, or is hidden, succeeds without effect.
bool Session::close(const QString &formName)
{
    if (formName != u"Form1" && formName != u"Form2")
        return false;
    rt::Form *window = form(formName);
    if (window && window->isVisible())
        window->close();
    return true;
}

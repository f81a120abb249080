// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT
#pragma once
#include "dump.h"

#include <QString>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace app {
class Program;
}
namespace rt {
class Form;
}

// The replay's command language on a running program, all but the commands
// that drive the clock: typing, clicks, title-bar closes, the window height and
// dumps. The replay tool and the web page's test hook both speak it, and
// record what the program's host is asked for (messages, the end) here.
class Session {
public:
    explicit Session(app::Program &program);

    // One line of input: its command and the argument after the first blank.
    struct Line {
        QString command;
        QString argument;
    };
    // Null for a line that asks for nothing: blank, or a comment after '#'.
    static std::optional<Line> parse(const QString &line);

    // Runs one command; false for an unknown or malformed one. A dump is
    // written to `out` as one line.
    bool execute(const Line &line, std::ostream &out);

    // What the program's host was asked for, in the order asked.
    void recordMessage(const QString &title, const QString &text);
    // Only the first end counts: the program has ended by then.
    void recordEnd(int status);
    std::optional<int> exitStatus() const { return m_exitStatus; }

    // The state of both windows and the drawing, as one line of JSON.
    std::string dump() const;

    // The window named "Form1" or "Form2"; null for any other name and for
    // the scheme window before it first exists.
    rt::Form *form(const QString &name);

private:
    bool click(const QString &target);
    bool close(const QString &form);

    app::Program &m_program;
    std::vector<Message> m_messages;
    std::optional<int> m_exitStatus;
};

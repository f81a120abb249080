// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
#include "dump.h"

#include "app/program.h"
#include "runtime/host.h"

#include <QString>
#include <iosfwd>
#include <memory>
#include <optional>

// Drives the real windows from commands, one a line, and prints dumps as JSON.
class Replay : public rt::Host {
public:
    explicit Replay(bool realClock);
    ~Replay() override;

    // Runs every command of the input; returns the exit status of the tool.
    int run(std::istream &in, std::ostream &out);

    void end(int status) override;
    void message(QWidget *parent, Icon icon, const QString &title, const QString &text) override;

private:
    // Runs one command; false for an unknown or malformed one.
    bool execute(const QString &command, const QString &argument, std::ostream &out);
    bool click(const QString &target);
    bool close(const QString &form);
    rt::Form *form(const QString &name);
    void runEventLoopFor(long steps);

    std::unique_ptr<rt::Clock> m_clock;
    std::unique_ptr<app::Program> m_program;
    std::vector<Message> m_messages;
    std::optional<int> m_exitStatus;
};

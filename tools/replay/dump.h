// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
#include <QString>
#include <string>
#include <vector>

namespace app {
class Program;
}

struct Message {
    QString title;
    QString text;
};

// One line of the replay's output: the state of both windows, the main
// window's scene variables and its drawing since the last Cls.
std::string dump(app::Program &program, bool exited, const std::vector<Message> &messages);

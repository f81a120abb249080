// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
#include <QString>
#include <functional>

namespace rt {

// An error raised inside an event handler. No handler traps errors: the error
// ends the handler, the runtime shows its standard text and the program ends.
struct RuntimeError {
    int code;
    QString text;
};

[[noreturn]] void raiseSubscriptOutOfRange();

// Runs an event handler, taking the error path for any error it raises.
void runHandler(const std::function<void()> &handler);

} // namespace rt

// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
// Random command sequences for the replay tool, from a fixed seed: texts of
// every kind, clicks on every control of both windows whatever their state,
// title-bar closes, window heights, steps and finishes. Each sequence ends the
// program, by "ВЫХОД" or by closing the main window.

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// What the generator knows about a typed text: whether "ПРОФИЛЬ" must accept it
// and, when it must, the total it reads. Texts whose reading depends on how the
// text box stores them (over its length limit) are left open.
struct TextVerdict {
    enum Kind { Accepted, Refused, Open } kind = Open;
    double total = 0; // when Accepted
};

struct Command {
    QByteArray line;           // one line of replay input, without the newline
    std::optional<TextVerdict> typed; // set for "type" commands
};

class ScenarioGenerator {
public:
    // controls: every "FORM.CONTROL" name the windows have.
    ScenarioGenerator(std::uint64_t seed, QStringList controls);

    // `length` commands; the last one always ends the program, and an ending
    // may come earlier when the main window is the one shown.
    std::vector<Command> generate(int length);

private:
    std::uint64_t next();
    int below(int n) { return int(next() % std::uint64_t(n)); }
    bool chance(int percent) { return below(100) < percent; }

    Command typeCommand();
    Command clickCommand();
    Command heightCommand();

    std::uint64_t m_state;
    QStringList m_controls;
};

// The replay tool's input for a sequence: every command followed by a dump,
// and one dump first for the state at start.
QByteArray scenarioScript(const std::vector<Command> &commands);

// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
// Follows a storm command by command and checks every dump the replay tool
// prints after it. It knows the program only from outside: which window a
// command reaches, which buttons it may press, what a run must have drawn.
//
// The run buttons, ("ПРОФИЛЬ" enabled, " Дросселирование" enabled), may only
// be in these combinations:
//
//   no run in progress:
//     (yes, no)  Ready: at start and after "ОЧИСТИТЬ"
//     (no, yes)  Finished: a run started from Ready has ended
//     (yes, yes) a run ended after "ОЧИСТИТЬ" was pressed during it: the clear
//                enabled "ПРОФИЛЬ", the end of the run " Дросселирование"
//   a run in progress:
//     (no, no)   Running: started from Ready
//     (yes, no)  "ОЧИСТИТЬ" pressed during the run, which goes on
//     (no, yes)  started from (yes, yes); " Дросселирование" stays enabled and
//                places the dampers of the last finished run
//
// Never (no, no) without a run, never (yes, yes) during one. Besides the
// combination, the exact state after each command follows from the command.

#include "scenario.h"

#include <QJsonObject>
#include <QString>

#include <optional>

class StormChecker {
public:
    StormChecker();

    // Checks the dump printed after `command`; `before` is the dump before it.
    void afterCommand(const Command &command, const QJsonObject &before, const QJsonObject &after);
    // Whether the program must have ended with this command.
    bool ended() const { return m_exited; }
    // How much the sequence exercised.
    struct Tally {
        long runsChecked = 0;   // finished runs whose variables were checked
        long drawingsChecked = 0; // of them, whose drawing was walked op by op
        long refusals = 0;
        long superseded = 0;    // runs started while another was in progress
    };
    const Tally &tally() const { return m_tally; }
    // The first fault seen, if any.
    const std::optional<QString> &failure() const { return m_failure; }

private:
    struct Run {
        qsizetype firstOp = 0;    // index of its first drawing operation
        float heightAtClick = 0;  // the main window's outer height when it started
        bool cleared = false;     // "ОЧИСТИТЬ" pressed while it ran
        long stepsLeft = 0;
    };

    void expect(bool condition, const QString &what);
    void predict(const Command &command, const QJsonObject &before, const QJsonObject &after);
    void clickProfile(const QJsonObject &before, const QJsonObject &after);
    void advance(long steps);
    void checkState(const QJsonObject &after);
    void checkRefusal(const QJsonObject &before, const QJsonObject &after);
    void checkClear(const QJsonObject &before, const QJsonObject &after);
    void checkDampers(const QJsonObject &after);
    void checkFinishedRun(const QJsonObject &after);
    void checkRunDrawing(const QJsonObject &after, double cx, double cy, double dx, double dy, long n);

    bool m_form1Shown = true, m_form2Created = false, m_form2Shown = false;
    bool m_exhausterEnabled = true; // "ДЫМОСОС"
    bool m_profileEnabled = true, m_throttleEnabled = false, m_running = false, m_exited = false;
    qsizetype m_messages = 0;
    TextVerdict m_text{TextVerdict::Accepted, 360}; // the design text "360"
    std::optional<Run> m_run;
    bool m_runJustEnded = false;
    Tally m_tally;
    std::optional<QString> m_failure;
};

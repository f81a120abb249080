// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT
#pragma once
#include "tools/replay/session.h"

#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>
#include <string>
#include <utility>

namespace app::web {

// The page's test hook, offered when the page is opened with "?test":
// command(line) runs one command of the replay tool's language but those that
// drive the clock, which is real here, and dump() returns the replay tool's
// dump. Besides, the page hears when a run starts and finishes, and can read
// how much of the main window its paint events covered.
class TestHook : public QObject {
public:
    // After the program's start: the main window exists.
    explicit TestHook(app::Program &program);
    ~TestHook() override;

    void messageShown(const QString &title, const QString &text) { m_session.recordMessage(title, text); }
    // The dump keeps the state at the end, as the replay tool prints it then.
    void programEnded(int status);

    struct Reply {
        bool ok;
        std::string output; // a dump, or why the command was refused
    };
    Reply command(const std::string &line);
    std::string dump() const;

    // The main window's paint events since the last call, in device pixels.
    struct Paints {
        double count = 0;
        double pixels = 0;  // all of them together
        double largest = 0; // the largest one
    };
    Paints takePaints() { return std::exchange(m_paints, Paints{}); }

    // Where a window's client area ("Form1") or a windowed control
    // ("Form1.Command1") is on the page, in CSS pixels; empty when it does
    // not exist or is hidden. Tests aim the real mouse with it.
    QRect geometry(const QString &name);

    // What a window ("Form1", "Form2") paints now, at the screen's device
    // pixel ratio, as Qt renders it afresh: to be held against what its canvas
    // on the page shows. Null when the window does not exist or is hidden, or
    // while it has drawing that it does not show yet.
    QImage picture(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Session m_session;
    std::string m_finalDump;
    Paints m_paints;
};

} // namespace app::web

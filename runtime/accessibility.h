// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace rt {

// How a screen reader sees the runtime's windows: each form as a window with
// its title, each described area and picture box as a picture, and a message
// box as an alert with its text. Installed once, before the first window.
void installAccessibility();

// A part of a window that a screen reader can reach and read. It paints nothing
// and lets the mouse through, so the window looks and works as without it; its
// words are made when a screen reader asks, so a run pays nothing for them.
class DescribedArea : public QWidget {
    Q_OBJECT
public:
    DescribedArea(QWidget &window, const QString &name, std::function<QString()> describe);
    QString description() const { return m_describe(); }
    // Tells a screen reader that what the area shows has changed.
    void changed();

private:
    std::function<QString()> m_describe;
};

// Short news of one window for a screen reader, said politely. News that comes
// while the last is still being heard replaces any that waits rather than
// queueing behind it, so quick presses never pile up speech.
class Announcer {
public:
    explicit Announcer(QWidget &window);
    void say(const QString &text);

    // How long one piece of news is left alone before the next is said.
    static constexpr int GapMs = 400;

private:
    void sayPending();

    QWidget &m_window;
    QString m_pending;
    QTimer m_gap;
};

// The platform's way of saying news of a window: Qt's announcement where it has
// one, a notification shown in the window where it has not.
void announce(QWidget &window, const QString &text);

} // namespace rt

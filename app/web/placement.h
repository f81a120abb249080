// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT
#pragma once
#include <QObject>
#include <QSize>

namespace app::web {

// Where the program's windows go on the page's screen, which has no window
// manager: a window opens in the middle of the screen, as a desktop would
// place it, and goes back to the middle whenever the screen changes size
// (the phone turned, the browser window resized). The page is told the size
// its screen must have for every window shown to be seen whole, and zooms it
// out when the browser's viewport is smaller. Installed on the application.
class WindowPlacement : public QObject {
public:
    explicit WindowPlacement(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void screenChanged();
    void tellPageWhatFits();

    QSize m_told; // the size the page was last told
};

} // namespace app::web

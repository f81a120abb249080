// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT
#include "placement.h"
#include "page.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace app::web {
namespace {

// Room left around the largest window, in the program's pixels, so that
// rounding to whole pixels never pushes a frame's edge off the screen.
constexpr int Margin = 4;

bool isShownWindow(const QWidget *widget) { return widget->isWindow() && widget->isVisible(); }

void moveToMiddle(QWidget &window)
{
    QRect frame = window.frameGeometry();
    frame.moveCenter(window.screen()->availableGeometry().center());
    window.move(std::max(frame.left(), 0), std::max(frame.top(), 0));
}

} // namespace

WindowPlacement::WindowPlacement(QObject *parent) : QObject(parent)
{
    connect(QGuiApplication::primaryScreen(), &QScreen::geometryChanged, this, &WindowPlacement::screenChanged);
}

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Hide && type != QEvent::Resize) || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (!widget->isWindow() || !widget->windowHandle())
        return false;
    // A window counts as shown from its show event on, and no longer from its
    // hide event on.
    tellPageWhatFits();
    if (type == QEvent::Show) {
        // Qt draws a close button only on windows with a system menu.
        if (widget->windowFlags().testFlag(Qt::WindowCloseButtonHint))
            widget->windowHandle()->setFlag(Qt::WindowSystemMenuHint);
        if (!widget->testAttribute(Qt::WA_Moved))
            moveToMiddle(*widget);
    }
    return false;
}

// The screen's size or its pixels changed: every window shown goes back to the
// middle and is painted afresh, at the new ratio of device pixels.
void WindowPlacement::screenChanged()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!isShownWindow(window))
            continue;
        moveToMiddle(*window);
        window->update();
    }
}

void WindowPlacement::tellPageWhatFits()
{
    QSize needed;
    for (const QWidget *window : QApplication::topLevelWidgets())
        if (isShownWindow(window))
            needed = needed.expandedTo(window->frameGeometry().size());
    if (needed.isEmpty() || needed == m_told)
        return;
    m_told = needed;
    announceScreenNeeds(needed + QSize(2 * Margin, 2 * Margin));
}

} // namespace app::web

// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT
#include "keyboard.h"
#include "page.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <emscripten/bind.h>

namespace app::web {
namespace {

PhoneKeyboard *g_keyboard = nullptr;

void sendKey(QWidget *widget, QEvent::Type type, Qt::Key key, const QString &text)
{
    QKeyEvent event(type, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &event);
}

} // namespace

PhoneKeyboard::PhoneKeyboard()
{
    Q_ASSERT(!g_keyboard);
    g_keyboard = this;
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusChanged(now); });
}

PhoneKeyboard::~PhoneKeyboard() { g_keyboard = nullptr; }

void PhoneKeyboard::focusChanged(QWidget *now)
{
    m_box = qobject_cast<QLineEdit *>(now);
    announceEditing(m_box);
}

void PhoneKeyboard::typed(const QString &text, int anchor, int cursor)
{
    if (!m_box || !m_box->isEnabled())
        return;
    // The whole text is replaced, as an input method replaces what it composed;
    // the box hears it as typed. The same text is left alone: the page hands
    // the box a selection alone that way.
    if (text != m_box->text()) {
        m_box->end(false);
        const int length = int(m_box->text().size());
        QInputMethodEvent event;
        event.setCommitString(text, -length, length);
        QApplication::sendEvent(m_box, &event);
    }
    if (anchor == cursor)
        m_box->setCursorPosition(cursor);
    else
        m_box->setSelection(anchor, cursor - anchor);
}

void PhoneKeyboard::enter()
{
    if (!m_box)
        return;
    sendKey(m_box, QEvent::KeyPress, Qt::Key_Return, QStringLiteral("\r"));
    sendKey(m_box, QEvent::KeyRelease, Qt::Key_Return, QStringLiteral("\r"));
}

namespace {

void pageTyped(const std::string &text, int anchor, int cursor)
{
    if (g_keyboard)
        g_keyboard->typed(QString::fromStdString(text), anchor, cursor);
}

// The box with the focus as it is now, read at every tap: it may have been
// typed into since it got the focus, and the tap has moved its cursor.
emscripten::val pageBox() { return boxOnPage(g_keyboard ? g_keyboard->box() : nullptr); }

void pageEnter()
{
    if (g_keyboard)
        g_keyboard->enter();
}

} // namespace

} // namespace app::web

EMSCRIPTEN_BINDINGS(spiral_insert_keyboard)
{
    emscripten::function("spiralInsertTyped", &app::web::pageTyped);
    emscripten::function("spiralInsertEnter", &app::web::pageEnter);
    emscripten::function("spiralInsertBox", &app::web::pageBox);
}

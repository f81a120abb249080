// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT
#pragma once
#include <QObject>
#include <QPointer>

class QLineEdit;
class QWidget;

namespace app::web {

// The phone's own keyboard for the program's text boxes. A phone shows its
// keyboard only for a real text input of the page, so the page keeps one over
// the box that has the focus: it is told where the box is and what it holds,
// and hands back what is typed there, the way an input method does, and Enter
// as the key itself.
class PhoneKeyboard : public QObject {
public:
    PhoneKeyboard();
    ~PhoneKeyboard() override;

    // The page input's text now, with its selection from `anchor` to `cursor`
    // (the same for none): the text replaces the box's as if typed there, if
    // it differs, and the box takes the selection.
    void typed(const QString &text, int anchor, int cursor);
    // The box with the focus, if any.
    const QLineEdit *box() const { return m_box; }
    // Enter pressed on the phone's keyboard.
    void enter();

private:
    void focusChanged(QWidget *now);

    QPointer<QLineEdit> m_box; // the text box with the focus, if any
};

} // namespace app::web

// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT
#pragma once
#include <QSize>
#include <QString>
#include <emscripten/val.h>

class QLineEdit;
class QWidget;

// What the program tells the page it runs in. The page passes its callbacks
// with the module's settings; a page without them is told nothing.
namespace app::web {

// The page's callback of that name, or undefined.
emscripten::val pageCallback(const char *name);

// Once the window's first painting has reached the screen, the page takes its
// loading notice away.
void announceWhenDrawn(QWidget &window);

// The size the page's screen must have, in the program's pixels, for every
// window shown to be seen whole.
void announceScreenNeeds(QSize size);

// The text box that has the focus (where it is, what it holds), or none
// (nullptr): the page keeps its own text input over it for a phone's keyboard.
void announceEditing(const QLineEdit *box);

// A text box as the page sees it: where it is, in the program's pixels (x, y,
// width, height), its text, its cursor and its selection (selectionStart,
// selectionEnd; both the cursor when nothing is selected); null for none.
emscripten::val boxOnPage(const QLineEdit *box);

// A profile run has started (true) or finished; told to a page opened for tests.
void announceRunState(bool running);

// The program has ended with this status; `error` is the run-time error it
// reported, if any.
void announceEnded(int status, const QString &error);

} // namespace app::web

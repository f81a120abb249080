// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT
#include "page.h"

#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QWidget>
#include <emscripten/val.h>

namespace app::web {
namespace {

using emscripten::val;

// Watches a window for its first paint event and is gone after it.
class FirstPaint : public QObject {
public:
    // Parented to the window, so it is deleted along with the window if the window goes before its
    // first paint.
    explicit FirstPaint(QWidget &window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            // The painting reaches the canvas in the next animation frame,
            // before any callback asked for after it.
            if (val drawn = pageCallback("spiralInsertDrawn"); !drawn.isUndefined())
                val::global("requestAnimationFrame")(drawn);
            // Only the first paint is reported. Removing the filter and deferring deletion lets
            // the current event finish its delivery before this object goes.
            watched->removeEventFilter(this);
            deleteLater();
        }
        // The event is never swallowed, so the window still paints.
        return false;
    }
};

} // namespace

val pageCallback(const char *name)
{
    // A missing property, or one set to anything but a function, yields undefined, so each caller
    // needs only one check before calling it.
    val callback = val::module_property(name);
    return callback.typeOf().as<std::string>() == "function" ? callback : val::undefined();
}

// Owned by the window from here on; no pointer to it is kept.
void announceWhenDrawn(QWidget &window) { new FirstPaint(window); }

void announceScreenNeeds(QSize size)
{
    if (val needs = pageCallback("spiralInsertScreenNeeds"); !needs.isUndefined())
        needs(size.width(), size.height());
}

void announceEditing(const QLineEdit *box)
{
    if (val editing = pageCallback("spiralInsertEditing"); !editing.isUndefined())
        editing(boxOnPage(box));
}

val boxOnPage(const QLineEdit *box)
{
    // Null tells the page that no text box has the focus.
    if (!box)
        return val::null();
    // Global coordinates, so the page can place its input over the box whichever window holds it.
    const QPoint at = box->mapToGlobal(QPoint(0, 0));
    const int cursor = box->cursorPosition();
    const bool selected = box->hasSelectedText();
    val state = val::object();
    state.set("x", at.x());
    state.set("y", at.y());
    state.set("width", box->width());
    state.set("height", box->height());
    state.set("text", box->text().toStdString());
    state.set("cursor", cursor);
    // Without a selection, both ends equal the cursor: cursor 3 gives selectionStart 3 and
    // selectionEnd 3, an empty range at the cursor.
    state.set("selectionStart", selected ? box->selectionStart() : cursor);
    state.set("selectionEnd", selected ? box->selectionEnd() : cursor);
    return state;
}

void announceRunState(bool running)
{
    if (val runState = pageCallback("spiralInsertRunState"); !runState.isUndefined())
        runState(running);
}

void announceEnded(int status, const QString &error)
{
    if (val ended = pageCallback("spiralInsertEnded"); !ended.isUndefined())
        ended(status, error.toStdString());
}

} // namespace app::web

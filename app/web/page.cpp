// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT
#include "page.h"

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <emscripten/val.h>

namespace app::web {
namespace {

using emscripten::val;

// The page's callback of that name, or undefined.
val pageCallback(const char *name)
{
    val callback = val::module_property(name);
    return callback.typeOf().as<std::string>() == "function" ? callback : val::undefined();
}

// Watches a window for its first paint event and is gone after it.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget &window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            // The painting reaches the canvas in the next animation frame,
            // before any callback asked for after it.
            if (val drawn = pageCallback("spiralInsertDrawn"); !drawn.isUndefined())
                val::global("requestAnimationFrame")(drawn);
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

} // namespace

void announceWhenDrawn(QWidget &window) { new FirstPaint(window); }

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

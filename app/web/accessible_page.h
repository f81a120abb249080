// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT
#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QAccessibleEvent;
class QAccessibleInterface;

namespace app::web {

// What a screen reader finds in the page: the browser's screen reader cannot
// look into the program's canvas, so the page keeps elements of its own in
// step with the program's accessibility (the same names, descriptions, states
// and news that Linux's screen readers get), each where its control is drawn.
// The program tells the page its windows and controls whenever something a
// screen reader reads has changed, and its news as it comes; the page presses
// a button or moves the focus back through this mirror.
class AccessiblePage : public QObject {
public:
    AccessiblePage();
    ~AccessiblePage() override;

    // A press of the element numbered `id`, from a screen reader in the page.
    void press(int id);
    // The focus asked for on the element numbered `id`.
    void focus(int id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static void updateHandler(QAccessibleEvent *event);
    void changed(QAccessibleEvent *event);
    void tellPage();
    QAccessibleInterface *element(int id) const;
    int idOf(QObject *object);

    QTimer m_soon; // the page is told once for all the changes of one pass of the event loop
    QHash<QObject *, int> m_ids;
    QHash<int, QPointer<QObject>> m_objects;
    int m_nextId = 1;
};

} // namespace app::web

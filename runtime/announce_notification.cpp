// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// News said where Qt has no announcement of its own: a notification of the
// window, named by the news, is shown afresh, and a screen reader speaks a
// notification as it appears. It has no size, so nothing on the screen changes.

#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>

namespace rt {

// Defined outside any unnamed namespace: a screen reader's view of it is chosen
// by its class name.
class Notification : public QWidget {
    Q_OBJECT
public:
    explicit Notification(QWidget &window) : QWidget(&window)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        resize(0, 0);
        hide();
    }
};

namespace {

QAccessibleInterface *notificationAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("rt::Notification"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

Notification &notificationOf(QWidget &window)
{
    static const bool installed = (QAccessible::installFactory(notificationAccessible), true);
    Q_UNUSED(installed);
    auto *existing = window.findChild<Notification *>(QString(), Qt::FindDirectChildrenOnly);
    return existing ? *existing : *new Notification(window);
}

} // namespace

void announce(QWidget &window, const QString &text)
{
    if (!QAccessible::isActive())
        return;
    Notification &notification = notificationOf(window);
    notification.hide();
    notification.setAccessibleName(text);
    notification.show();
    // Gone again once said, so that the window shown again later does not
    // bring the old news back with it.
    QTimer::singleShot(Announcer::GapMs, &notification, &QWidget::hide);
}

} // namespace rt

#include "announce_notification.moc"

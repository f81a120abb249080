// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMessageBox>
#include <utility>

namespace rt {
namespace {

// A described area reads as a picture whose description is made on demand.
class DescribedAreaAccessible : public QAccessibleWidget {
public:
    explicit DescribedAreaAccessible(DescribedArea *area) : QAccessibleWidget(area, QAccessible::Graphic) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return static_cast<DescribedArea *>(widget())->description();
        return QAccessibleWidget::text(t);
    }
};

// A message box reads as an alert whose description is its message, so that a
// screen reader says the message with the title when the box appears.
class AlertAccessible : public QAccessibleWidget {
public:
    explicit AlertAccessible(QMessageBox *box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return static_cast<QMessageBox *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *runtimeAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("rt::Form"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    if (className == QLatin1String("rt::PictureFrame"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    if (className == QLatin1String("rt::DescribedArea"))
        return new DescribedAreaAccessible(static_cast<DescribedArea *>(object));
    if (className == QLatin1String("QMessageBox"))
        return new AlertAccessible(static_cast<QMessageBox *>(object));
    return nullptr;
}

} // namespace

void installAccessibility()
{
    static const bool installed = (QAccessible::installFactory(runtimeAccessible), true);
    Q_UNUSED(installed);
}

DescribedArea::DescribedArea(QWidget &window, const QString &name, std::function<QString()> describe)
    : QWidget(&window), m_describe(std::move(describe))
{
    setAccessibleName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void DescribedArea::changed()
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

Announcer::Announcer(QWidget &window) : m_window(window)
{
    m_gap.setSingleShot(true);
    m_gap.setInterval(GapMs);
    QObject::connect(&m_gap, &QTimer::timeout, &m_window, [this] { sayPending(); });
}

void Announcer::say(const QString &text)
{
    if (m_gap.isActive()) {
        m_pending = text;
        return;
    }
    announce(m_window, text);
    m_gap.start();
}

void Announcer::sayPending()
{
    if (m_pending.isEmpty())
        return;
    announce(m_window, std::exchange(m_pending, QString()));
    m_gap.start();
}

} // namespace rt

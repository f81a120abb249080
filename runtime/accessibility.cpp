// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <utility>

namespace rt {
namespace {

// A described area reads as a picture whose description is made on demand.
// Its words are also its text, which a screen reader's review of the window
// reads line by line where it passes over pictures' descriptions.
class DescribedAreaAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit DescribedAreaAccessible(DescribedArea *area) : QAccessibleWidget(area, QAccessible::Graphic) {}

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return words();
        return QAccessibleWidget::text(t);
    }

    // The text: the words, read only, with nothing selected.
    QString text(int start, int end) const override { return words().mid(start, end - start); }
    int characterCount() const override { return int(words().size()); }
    void selection(int, int *start, int *end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint &) const override { return 0; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        return QString();
    }

private:
    QString words() const { return static_cast<DescribedArea *>(widget())->description(); }
};

QAccessibleInterface *runtimeAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("rt::Form"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    if (className == QLatin1String("rt::PictureFrame"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    if (className == QLatin1String("rt::DescribedArea"))
        return new DescribedAreaAccessible(static_cast<DescribedArea *>(object));
    // A message box reads as an alert; a screen reader says the message inside
    // it, with the title, when the box appears.
    if (className == QLatin1String("QMessageBox"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::AlertMessage);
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

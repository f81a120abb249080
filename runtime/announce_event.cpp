// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// News said through Qt's own announcement, which a screen reader speaks without
// moving the focus.

#include "accessibility.h"

#include <QAccessible>

namespace rt {

void announce(QWidget &window, const QString &text)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleAnnouncementEvent event(&window, text);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
}

} // namespace rt

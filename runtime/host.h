// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
#include <QString>

class QWidget;

namespace rt {

// What the runtime asks of the program around it: ending the program and
// showing message boxes. The desktop program and the replay tool differ here.
class Host {
public:
    enum class Icon { Warning, Critical };
    virtual ~Host() = default;
    // End: the program ends at once with the given exit status.
    virtual void end(int status) = 0;
    // A modal message box with one OK button.
    virtual void message(QWidget *parent, Icon icon, const QString &title, const QString &text) = 0;
};

void setHost(Host *host);
Host &host();

// The desktop program's host: real message boxes, ending through the event loop.
class DesktopHost : public Host {
public:
    void end(int status) override;
    void message(QWidget *parent, Icon icon, const QString &title, const QString &text) override;
};

} // namespace rt

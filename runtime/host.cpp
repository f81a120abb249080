// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#include "host.h"
#include "errors.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdlib>

namespace rt {
namespace {

Host *g_host = nullptr;

const char *const ProgramTitle = "spiral-insert";

} // namespace

void setHost(Host *h) { g_host = h; }

Host &host()
{
    Q_ASSERT(g_host);
    return *g_host;
}

void DesktopHost::end(int status)
{
    // Every window goes away with the program at once; the event loops (the
    // main one and any nested one, such as a message box's) then return.
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::exit(status);
}

void DesktopHost::message(QWidget *parent, Icon icon, const QString &title, const QString &text)
{
    QMessageBox box(icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::Critical, title, text,
                    QMessageBox::Ok, parent);
    box.exec();
}

[[noreturn]] void raiseSubscriptOutOfRange() { throw RuntimeError{9, QStringLiteral("Subscript out of range")}; }

void runHandler(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const RuntimeError &error) {
        host().message(nullptr, Host::Icon::Critical, QString::fromLatin1(ProgramTitle),
                       QStringLiteral("Run-time error '%1':\n\n%2").arg(error.code).arg(error.text));
        host().end(EXIT_FAILURE);
    }
}

} // namespace rt

// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT
#include "host.h"
#include "page.h"
#include "test_hook.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

namespace app::web {

WebHost::WebHost(std::function<void()> release) : m_release(std::move(release)) {}

void WebHost::end(int status)
{
    if (m_ended)
        return;
    m_ended = true;
    if (m_hook)
        m_hook->programEnded(status);
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
    QTimer::singleShot(0, qApp, [this, status] {
        m_release();
        announceEnded(status, m_error);
    });
}

void WebHost::message(QWidget *parent, Icon icon, const QString &title, const QString &text)
{
    if (m_hook)
        m_hook->messageShown(title, text);
    if (icon == Icon::Critical)
        m_error = text;
    // As modal as the desktop's box, without waiting for it to close.
    auto *box = new QMessageBox(icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::Critical, title, text,
                                QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    // No window manager gives the focus back here once the box has closed.
    if (parent)
        QObject::connect(box, &QDialog::finished, parent, [parent] { parent->activateWindow(); });
    box->show();
}

} // namespace app::web

// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// The least Qt Widgets program: one window the size of the main window's
// client area with one button. Start-up time and resident memory of the
// program are compared with this floor, started the same way.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(792, 471);
    QPushButton button(QStringLiteral("OK"), &window);
    button.move(8, 8);
    window.show();
    return QApplication::exec();
}

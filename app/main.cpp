// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#include "app/display.h"
#include "app/program.h"

#include <QApplication>
#include <cstdlib>

int main(int argc, char *argv[])
{
    // Checked first: without a display, Qt would abort while building the application object
    // below.
    if (!app::displayAvailable())
        return EXIT_FAILURE;
    app::prepareProcess();
    QApplication application(argc, argv);
    // This needs the application object to exist, and must run before any window is created.
    app::configureApplication();

    app::DesktopProgram desktop;
    desktop.start();
    return QApplication::exec();
}

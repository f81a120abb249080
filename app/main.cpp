// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#include "app/program.h"
#include "runtime/host.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {

// Without a display Qt would abort with a message about platform plugins;
// say plainly what is missing and how to run the program without a screen.
bool displayAvailable()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return true;
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char *argv[])
{
    if (!displayAvailable()) {
        std::fputs("spiral-insert: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                   "Start it from a desktop session, or on a machine without a screen with:\n"
                   "  xvfb-run -a spiral-insert\n",
                   stderr);
        return EXIT_FAILURE;
    }
    app::prepareProcess();
    QApplication application(argc, argv);
    app::configureApplication();

    rt::DesktopHost host;
    rt::setHost(&host);
    rt::RealClock clock;
    app::Program program(clock);
    program.start();
    return QApplication::exec();
}

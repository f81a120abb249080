// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// On Linux and other Unix desktops the windows need an X11 or Wayland server.
// Without one Qt would abort with a message about platform plugins; say
// plainly what is missing and how to run the program without a screen.
#include "display.h"

#include <QtGlobal>
#include <cstdio>

namespace app {

bool displayAvailable()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
        qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        return true;
    std::fputs("spiral-insert: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
               "Start it from a desktop session, or on a machine without a screen with:\n"
               "  xvfb-run -a spiral-insert\n",
               stderr);
    return false;
}

} // namespace app

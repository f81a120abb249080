// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// spiral-insert-replay: starts the program as spiral-insert does, on Qt's
// offscreen platform, runs commands from standard input and prints its state
// and drawing as JSON. Pauses of a profile run take no time unless --real-clock.
#include "replay.h"
#include "binary_stdio.h"

#include <QApplication>
#include <cstring>
#include <iostream>

int main(int argc, char *argv[])
{
    bool realClock = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--real-clock") == 0) {
            realClock = true;
        } else {
            std::cerr << "usage: spiral-insert-replay [--real-clock] < commands\n";
            return 2;
        }
    }
    useBinaryStdio();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    app::configureApplication();
    Replay replay(realClock);
    return replay.run(std::cin, std::cout);
}

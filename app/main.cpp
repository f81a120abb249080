#include "app/program.h"
#include "runtime/host.h"

#include <QApplication>
#include <QGuiApplication>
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
    // A profile run repaints a few small rectangles a hundred times a second.
    // Sent through the X connection instead of shared memory they cost about a
    // fifth fewer system calls and thread wake-ups: shared memory adds a message
    // from the server after every repaint before the buffer may be reused.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("spiral-insert"));
    QGuiApplication::setDesktopFileName(QStringLiteral("spiral-insert"));
    app::substituteFonts();

    rt::DesktopHost host;
    rt::setHost(&host);
    rt::RealClock clock;
    app::Program program(clock);
    program.start();
    return QApplication::exec();
}

// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// spiral-insert in the browser, started by its page. The event loop runs on
// the browser's own: exec() hands control back to the page and never returns,
// so the program ends through its host, and everything here lives on.
#include "host.h"
#include "page.h"
#include "test_hook.h"

#include "app/program.h"
#include "runtime/clock.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The browser lends a page no fonts: the faces that stand in for the design's
// fonts on Linux come with the program.
void addEmbeddedFaces()
{
    for (const char *face : {":/fonts/LiberationSans-Bold.ttf", ":/fonts/LiberationSerif-Bold.ttf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(face));
}

// The browser's screen has no window manager: Qt draws the frames itself. A
// window the program has not placed opens in the middle of the page, as a
// desktop would place it; and since Qt draws a close button only on windows
// with a system menu, a window that asks for a close button gets one.
class WindowPlacement : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (!widget->isWindow() || !widget->windowHandle())
            return false;
        if (widget->windowFlags().testFlag(Qt::WindowCloseButtonHint))
            widget->windowHandle()->setFlag(Qt::WindowSystemMenuHint);
        if (!widget->testAttribute(Qt::WA_Moved)) {
            QRect frame = widget->frameGeometry();
            frame.moveCenter(widget->screen()->availableGeometry().center());
            widget->move(std::max(frame.left(), 0), std::max(frame.top(), 0));
        }
        return false;
    }
};

bool testHookAsked(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--test-hook") == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    app::prepareProcess();
    QApplication application(argc, argv);
    addEmbeddedFaces();
    app::configureApplication();
    WindowPlacement windowPlacement;
    application.installEventFilter(&windowPlacement);

    rt::RealClock clock;
    std::unique_ptr<app::Program> program;
    app::web::WebHost host([&program] { program.reset(); });
    rt::setHost(&host);
    program = std::make_unique<app::Program>(clock);
    program->start();
    std::unique_ptr<app::web::TestHook> hook;
    if (testHookAsked(argc, argv)) {
        hook = std::make_unique<app::web::TestHook>(*program);
        host.setTestHook(hook.get());
    }
    app::web::announceWhenDrawn(program->form1());
    return QApplication::exec();
}

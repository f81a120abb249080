// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// spiral-insert in the browser, started by its page. The event loop runs on
// the browser's own: exec() hands control back to the page and never returns,
// so the program ends through its host, and everything here lives on.
#include "accessible_page.h"
#include "host.h"
#include "keyboard.h"
#include "page.h"
#include "placement.h"
#include "test_hook.h"

#include "app/program.h"
#include "runtime/clock.h"

#include <QApplication>
#include <QFontDatabase>
#include <cstring>
#include <memory>

namespace {

// The browser lends a page no fonts: the faces that stand in for the design's
// fonts on Linux come with the program, and Qt's own texts are drawn in the
// regular sans, Qt bringing no face of its own.
void addEmbeddedFaces()
{
    for (const char *face : {":/fonts/LiberationSans-Bold.ttf", ":/fonts/LiberationSerif-Bold.ttf",
                             ":/fonts/LiberationSans-Regular.ttf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(face));
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Liberation Sans")});
    QApplication::setFont(font);
}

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
    // The page's own text input brings up a phone's keyboard (PhoneKeyboard);
    // Qt's, which sends on only the last character typed, stays out.
    qputenv("QT_IM_MODULE", "none");
    QApplication application(argc, argv);
    addEmbeddedFaces();
    app::configureApplication();
    app::web::WindowPlacement windowPlacement;
    application.installEventFilter(&windowPlacement);
    app::web::PhoneKeyboard keyboard;
    app::web::AccessiblePage accessiblePage;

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

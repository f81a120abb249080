// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// spiral-insert-driver: the program as spiral-insert starts it (the real clock,
// real modal message boxes, the same application settings), on whatever
// platform Qt is given, taking its clicks from standard input instead of a
// person. The on-screen Wayland suite needs it: a headless Weston has no input
// device to click with. Each command line is answered by one line on standard
// output once it has been carried out:
//
//   type TEXT             the angle box's text                       -> ok
//   click FORM.CONTROL    a person's click on a button (refused, as a
//                         person's would be, unless the window is shown and
//                         the button visible and enabled)            -> ok | refused
//   close FORM            the window's close, as its title bar's button asks it -> ok
//   finish                waits for a profile run to end             -> ok
//   accept                presses OK in the message box shown        -> ok | none
//   settle                waits until every window has painted, then lists the
//                         windows shown, one line each, and "end":
//                         window <FORM|message> id=<native id> <w>x<h> ratio=<r> modal=<0|1>
//                                frame=<left>,<right>,<top>,<bottom> title=<title>
//   quit                  ends the driver                            (status 0)
#include "app/program.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

void reply(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

class Driver : public QObject {
public:
    explicit Driver(app::Program &program) : m_program(program) {}

    void execute(const QString &line)
    {
        const qsizetype blank = line.indexOf(u' ');
        const QString command = blank < 0 ? line : line.left(blank);
        const QString argument = blank < 0 ? QString() : line.mid(blank + 1);
        if (command == u"type") {
            m_program.form1().findChild<QLineEdit *>("Text1")->setText(argument);
            reply("ok");
        } else if (command == u"click") {
            click(argument);
        } else if (command == u"close") {
            rt::Form *form = this->form(argument);
            // After the answer: closing may open a message box, whose loop would hold it back.
            reply(form ? "ok" : "unknown");
            if (form)
                QTimer::singleShot(0, form, [form] { form->close(); });
        } else if (command == u"finish") {
            finish(0);
        } else if (command == u"accept") {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            reply(box ? "ok" : "none");
            if (box)
                QTimer::singleShot(0, box, [box] { box->button(QMessageBox::Ok)->click(); });
        } else if (command == u"settle") {
            settle();
        } else if (command == u"quit") {
            QCoreApplication::exit(0);
        } else {
            reply("unknown");
        }
    }

private:
    rt::Form *form(const QString &name)
    {
        if (name == u"Form1")
            return &m_program.form1();
        if (name == u"Form2")
            return m_program.existingForm2();
        return nullptr;
    }

    void click(const QString &target)
    {
        const qsizetype dot = target.indexOf(u'.');
        rt::Form *window = dot < 0 ? nullptr : form(target.left(dot));
        const QString control = target.mid(dot + 1);
        if (!window || !window->isVisible()) {
            reply("refused");
            return;
        }
        // Answered first: the click may open a modal message box, and its event
        // loop keeps running this driver's later commands until it closes.
        reply("ok");
        QTimer::singleShot(0, window, [window, control] { window->clickControl(control); });
    }

    // Answers once no run is in progress, looking every 20 ms for up to a minute.
    void finish(int waited)
    {
        if (!m_program.form1().runInProgress() || waited >= 60000)
            reply(m_program.form1().runInProgress() ? "timeout" : "ok");
        else
            QTimer::singleShot(20, this, [this, waited] { finish(waited + 20); });
    }

    // Answers after long enough for a map, a configure from the compositor and a
    // paint. A timer, not a loop of its own: a modal message box's loop may be
    // running, and the answer must not wait for it to end.
    void settle()
    {
        QTimer::singleShot(600, this, [this] { listWindows(); });
    }

    void listWindows()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (!window->isVisible() || !window->windowHandle())
                continue;
            QString name = QStringLiteral("other");
            if (window == &m_program.form1())
                name = QStringLiteral("Form1");
            else if (window == m_program.existingForm2())
                name = QStringLiteral("Form2");
            else if (qobject_cast<QMessageBox *>(window))
                name = QStringLiteral("message");
            // The frame as the program sees it (title bar and borders, from the
            // window manager under X11, from Qt's own decoration under Wayland
            // when it draws one): the profile's scale depends on the outer height.
            const QRect frame = window->frameGeometry(), client = window->geometry();
            reply(QStringLiteral("window %1 id=%2 %3x%4 ratio=%5 modal=%6 frame=%7,%8,%9,%10 title=%11")
                      .arg(name)
                      .arg(window->winId())
                      .arg(window->width())
                      .arg(window->height())
                      .arg(window->devicePixelRatioF())
                      .arg(window->isModal() ? 1 : 0)
                      .arg(client.left() - frame.left())
                      .arg(frame.right() - client.right())
                      .arg(client.top() - frame.top())
                      .arg(frame.bottom() - client.bottom())
                      .arg(window->windowTitle()));
        }
        reply("end");
    }

    app::Program &m_program;
};

// Reads standard input on a thread of its own and hands each line to the
// driver on the main thread, so that the event loop never blocks on input.
class InputThread : public QThread {
public:
    explicit InputThread(Driver &driver) : m_driver(driver) {}

protected:
    void run() override
    {
        std::string raw;
        while (std::getline(std::cin, raw)) {
            const QString line = QString::fromStdString(raw).trimmed();
            if (!line.isEmpty())
                QMetaObject::invokeMethod(&m_driver, [this, line] { m_driver.execute(line); }, Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(&m_driver, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    }

private:
    Driver &m_driver;
};

} // namespace

int main(int argc, char *argv[])
{
    app::prepareProcess();
    QApplication application(argc, argv);
    app::configureApplication();

    app::DesktopProgram desktop;
    desktop.start();
    app::Program &program = desktop.program();

    Driver driver(program);
    InputThread input(driver);
    input.start();
    const int status = QApplication::exec();
    // Standard input is closed by then, or the process ends with the thread still reading.
    if (!input.wait(100))
        std::_Exit(status);
    return status;
}

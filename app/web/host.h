// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT
#pragma once
#include "runtime/host.h"

#include <QString>
#include <functional>

namespace app::web {

class TestHook;

// The program's host in the browser. Nothing here may wait in a nested event
// loop, so a message box is shown and left to close by itself. The program
// ends by handing the page back: its windows go at once, its objects once the
// handler that ended it has returned, and the page says that it has ended.
class WebHost : public rt::Host {
public:
    // `release` destroys the program's objects.
    explicit WebHost(std::function<void()> release);

    void end(int status) override;
    void message(QWidget *parent, Icon icon, const QString &title, const QString &text) override;

    // The test hook, when the page asked for one, records the messages and the end.
    void setTestHook(TestHook *hook) { m_hook = hook; }

private:
    std::function<void()> m_release;
    TestHook *m_hook = nullptr;
    QString m_error; // the text of the last critical message, which the end shows on the page
    bool m_ended = false;
};

} // namespace app::web

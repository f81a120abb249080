// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// The windows used with the keyboard and a screen reader: the order in which Tab
// visits the controls, Enter on a focused button, and the names and roles that
// Qt's accessibility interface hands to a screen reader.

#include "app/program.h"
#include "runtime/clock.h"
#include "runtime/host.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <optional>

namespace {

class RecordingHost : public rt::Host {
public:
    std::optional<int> endStatus;
    QStringList messages;
    void end(int status) override { endStatus = status; }
    void message(QWidget *, Icon, const QString &, const QString &text) override { messages << text; }
};

QWidget *widgetNamed(QWidget &window, const QString &name)
{
    return window.findChild<QWidget *>(name);
}

} // namespace

class KeyboardAccess : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tabOrder_data();
    void tabOrder();
    void enterOnFocusedControl_data();
    void enterOnFocusedControl();
    void namesAndRoles_data();
    void namesAndRoles();

private:
    // Shows the window the row names: "main", "main after run" or "scheme".
    QWidget &open(const QString &window);
    // What a person would see change: which windows are shown, whether the
    // program ended, whether a run started, whether the exhauster is highlighted.
    QString observed() const;
    QWidget *pressTab();

    RecordingHost m_host;
    rt::SimulatedClock m_clock;
    std::unique_ptr<app::Program> m_program;
};

void KeyboardAccess::init()
{
    m_host = RecordingHost();
    rt::setHost(&m_host);
    m_program = std::make_unique<app::Program>(m_clock);
    m_program->start();
}

void KeyboardAccess::cleanup()
{
    m_program.reset();
    rt::setHost(nullptr);
}

QWidget &KeyboardAccess::open(const QString &window)
{
    QWidget &main = m_program->form1();
    if (!QTest::qWaitForWindowActive(&main))
        qFatal("the main window never became active");
    if (window == "main after run") {
        // A short run leaves " Дросселирование" enabled and "ПРОФИЛЬ" disabled.
        auto *edit = widgetNamed(main, "Text1");
        static_cast<QLineEdit *>(edit)->setText("3");
        m_program->form1().clickControl("Command1");
        if (!QTest::qWaitFor([this] { return !m_program->form1().runInProgress(); }, 10000))
            qFatal("the run never finished");
        widgetNamed(main, "Command2")->setFocus(Qt::TabFocusReason);
        return main;
    }
    if (window == "scheme") {
        m_program->form1().clickControl("Command4");
        QWidget &scheme = m_program->form2();
        if (!QTest::qWaitForWindowActive(&scheme))
            qFatal("the scheme window never became active");
        return scheme;
    }
    return main;
}

QString KeyboardAccess::observed() const
{
    const QWidget &main = m_program->form1();
    const QWidget *scheme = m_program->existingForm2();
    const auto *exhauster = scheme ? scheme->findChild<QWidget *>("Command2") : nullptr;
    const auto *profile = main.findChild<QWidget *>("Command1");
    return QStringLiteral("main %1, scheme %2, %3, %4, %5")
        .arg(main.isVisible() ? "shown" : "hidden")
        .arg(scheme && scheme->isVisible() ? "shown" : "hidden")
        .arg(m_host.endStatus ? QStringLiteral("ended %1").arg(*m_host.endStatus) : QStringLiteral("running"))
        .arg(profile->isEnabled() ? "ready" : "run started")
        .arg(exhauster && !exhauster->isEnabled() ? "exhauster highlighted" : "no highlight");
}

QWidget *KeyboardAccess::pressTab()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return QApplication::focusWidget();
}

void KeyboardAccess::tabOrder_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("order"); // from the first focus, once round and back

    // At start " Дросселирование" is disabled and Tab passes it by.
    QTest::newRow("main window at start")
        << "main" << QStringList{"Command1", "Command2", "Text1", "Command3", "Command4", "Command1"};
    // After a run "ПРОФИЛЬ" is the disabled one; the tour starts from "ОЧИСТИТЬ".
    QTest::newRow("main window after a run")
        << "main after run" << QStringList{"Command2", "Text1", "Command3", "Command5", "Command4", "Command2"};
    QTest::newRow("scheme window")
        << "scheme" << QStringList{"Picture1", "Command1", "Command2", "Picture2", "Picture1"};
}

void KeyboardAccess::tabOrder()
{
    QFETCH(QString, window);
    QFETCH(QStringList, order);
    QWidget &shown = open(window);

    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QCOMPARE(focus->window(), &shown);
    QStringList visited{focus->objectName()};
    for (qsizetype k = 1; k < order.size(); ++k)
        visited << pressTab()->objectName();
    QCOMPARE(visited, order);
}

void KeyboardAccess::enterOnFocusedControl_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");

    const int ret = Qt::Key_Return, enter = Qt::Key_Enter;
    QTest::newRow("ПРОФИЛЬ, Return") << "main" << "Command1" << ret
                                     << "main shown, scheme hidden, running, run started, no highlight";
    QTest::newRow("Основная схема, keypad Enter") << "main" << "Command4" << enter
                                                  << "main hidden, scheme shown, running, ready, no highlight";
    QTest::newRow("ВЫХОД, Return") << "main" << "Command3" << ret
                                   << "main shown, scheme hidden, ended 0, ready, no highlight";
    // The main window has no default button: Enter in the angle box does nothing.
    QTest::newRow("angle box, Return") << "main" << "Text1" << ret
                                       << "main shown, scheme hidden, running, ready, no highlight";
    // In the scheme window Enter clicks the focused "Закрыть", not the default "ДЫМОСОС".
    QTest::newRow("Закрыть, Return") << "scheme" << "Command1" << ret
                                     << "main shown, scheme hidden, running, ready, no highlight";
    QTest::newRow("ДЫМОСОС, keypad Enter") << "scheme" << "Command2" << enter
                                           << "main hidden, scheme shown, running, ready, exhauster highlighted";
    // Focus on a picture: Enter falls to the default button.
    QTest::newRow("picture, Return") << "scheme" << "Picture1" << ret
                                     << "main hidden, scheme shown, running, ready, exhauster highlighted";
}

void KeyboardAccess::enterOnFocusedControl()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(QString, expected);
    QWidget &shown = open(window);
    QWidget *target = widgetNamed(shown, control);
    QVERIFY(target);
    target->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), target);

    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(observed(), expected);
}

void KeyboardAccess::namesAndRoles_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");

    const int button = QAccessible::Button, edit = QAccessible::EditableText;
    QTest::newRow("ПРОФИЛЬ") << "main" << "Command1" << "ПРОФИЛЬ" << button;
    QTest::newRow("ОЧИСТИТЬ") << "main" << "Command2" << "ОЧИСТИТЬ" << button;
    QTest::newRow("ВЫХОД") << "main" << "Command3" << "ВЫХОД" << button;
    QTest::newRow("Основная схема") << "main" << "Command4" << "Основная схема" << button;
    // The caption's leading blank is not read out; disabled at start, it is still named.
    QTest::newRow("Дросселирование") << "main" << "Command5" << "Дросселирование" << button;
    QTest::newRow("angle box") << "main" << "Text1" << "Указать угол поворота" << edit;
    QTest::newRow("Закрыть") << "scheme" << "Command1" << "Закрыть" << button;
    QTest::newRow("ДЫМОСОС") << "scheme" << "Command2" << "ДЫМОСОС" << button;
    // The pictures take the focus in the tab order, so they are named too.
    const int picture = QAccessible::Graphic;
    QTest::newRow("plant drawing") << "scheme" << "Picture1" << "Схема газоочистной установки" << picture;
    QTest::newRow("swirl rendering") << "scheme" << "Picture2" << "Закрученный поток в сепараторе" << picture;
}

void KeyboardAccess::namesAndRoles()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    QWidget *target = widgetNamed(open(window), control);
    QVERIFY(target);

    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(target);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(int(accessible->role()), role);
}

QTEST_MAIN(KeyboardAccess)
#include "tst_keyboard_access.moc"

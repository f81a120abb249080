// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// The exhauster highlight and the switching between the windows, driven in
// process by mouse clicks on the real buttons: the state tables, the scheme
// window kept while hidden, the main window kept while the scheme window is
// shown, the two windows never shown together, and a profile run that goes on
// behind the scheme window.
#include "transitions.h"

#include "app/program.h"
#include "runtime/host.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <optional>

using namespace scheme_cases;

namespace {

class RecordingHost : public rt::Host {
public:
    void end(int status) override { ended = status; }
    void message(QWidget *, Icon, const QString &title, const QString &text) override
    {
        messages << title + QStringLiteral(": ") + text;
    }
    std::optional<int> ended;
    QStringList messages;
};

// Watches every window that is shown and remembers the largest number of the
// program's windows seen on screen at one time.
class ShownWindows : public QObject {
public:
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    int most = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<rt::Form *>(watched)) {
            int shown = 0;
            for (QWidget *w : QApplication::topLevelWidgets())
                shown += qobject_cast<rt::Form *>(w) && w->isVisible();
            most = std::max(most, shown);
        }
        return false;
    }
};

// A snapshot of everything a window's controls show.
QStringList snapshot(const rt::Form &form)
{
    QStringList out;
    for (const rt::Control *c : form.controls()) {
        const rt::ControlState s = c->state();
        out << QStringLiteral("%1 '%2' enabled=%3 visible=%4 back=%5 box=%6,%7,%8,%9 line=%10,%11,%12,%13 w=%14")
                   .arg(s.name, s.caption)
                   .arg(s.enabled)
                   .arg(s.visible)
                   .arg(s.backColor)
                   .arg(s.left)
                   .arg(s.top)
                   .arg(s.width)
                   .arg(s.height)
                   .arg(s.x1)
                   .arg(s.y1)
                   .arg(s.x2)
                   .arg(s.y2)
                   .arg(s.borderWidth);
    }
    return out;
}

} // namespace

class SchemeNavigationTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { app::configureApplication(); }
    void init();
    void cleanup();

    void transitions_data() { addRows(); }
    void transitions();
    void sameSchemeWindowEveryTime();
    void mainWindowKeptWhileAway();
    void runGoesOnBehindSchemeWindow();

private:
    // Runs one replay-tool command as a person would: a mouse click on a button
    // of a window on screen, or the title bar's close of a window on screen.
    void run(const QString &command);
    rt::Form *window(const QString &name);

    RecordingHost m_host;
    rt::SimulatedClock m_clock;
    std::unique_ptr<app::Program> m_program;
};

void SchemeNavigationTest::init()
{
    m_host = {};
    rt::setHost(&m_host);
    m_program = std::make_unique<app::Program>(m_clock);
    m_program->start();
    QVERIFY(QTest::qWaitForWindowExposed(&m_program->form1()));
}

void SchemeNavigationTest::cleanup()
{
    QVERIFY2(m_host.messages.isEmpty(), qPrintable(m_host.messages.join(u'\n')));
    m_program.reset();
}

rt::Form *SchemeNavigationTest::window(const QString &name)
{
    if (name == u"Form1")
        return &m_program->form1();
    return m_program->existingForm2();
}

void SchemeNavigationTest::run(const QString &command)
{
    const QStringList words = command.split(u' ');
    QCOMPARE(words.size(), 2);
    if (words[0] == u"close") {
        rt::Form *form = window(words[1]);
        if (form && form->isVisible())
            form->close();
        return;
    }
    QCOMPARE(words[0], QStringLiteral("click"));
    const QStringList target = words[1].split(u'.');
    rt::Form *form = window(target[0]);
    if (!form || !form->isVisible())
        return; // nobody can click a window that is not on screen
    auto *button = form->findChild<QPushButton *>(target[1]);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void SchemeNavigationTest::transitions()
{
    QFETCH(QStringList, commands);
    QFETCH(int, shown);
    QFETCH(bool, schemeCreated);
    QFETCH(int, redWidth);
    QFETCH(bool, greenShown);
    QFETCH(quint32, buttonColor);
    QFETCH(bool, buttonEnabled);

    ShownWindows watch;
    for (const QString &command : commands) {
        run(command);
        if (QTest::currentTestFailed())
            return;
    }

    QCOMPARE(m_host.ended, shown == int(Shown::Ended) ? std::optional<int>(0) : std::nullopt);
    QVERIFY2(watch.most <= 1, "both windows were on screen at once");
    auto *form2 = m_program->existingForm2();
    QCOMPARE(form2 != nullptr, schemeCreated);
    if (shown != int(Shown::Ended)) {
        QCOMPARE(m_program->form1().isVisible(), shown == int(Shown::Main));
        QCOMPARE(form2 && form2->isVisible(), shown == int(Shown::Scheme));
    }
    if (!form2)
        return;
    QCOMPARE(form2->Line1->borderWidth(), redWidth);
    QVERIFY(form2->Line1->visible());
    QCOMPARE(form2->Line2->visible(), greenShown);
    QCOMPARE(form2->Line2->borderWidth(), 4);
    QCOMPARE(form2->Command2->backColor(), buttonColor);
    QCOMPARE(form2->Command2->enabled(), buttonEnabled);
    QVERIFY(form2->Command2->visible());
    // "Закрыть" is never changed.
    QCOMPARE(form2->Command1->backColor(), Red);
    QVERIFY(form2->Command1->enabled());
}

// The scheme window is built once; going back and forth shows the same window.
void SchemeNavigationTest::sameSchemeWindowEveryTime()
{
    QVERIFY(!m_program->existingForm2());
    run(Scheme);
    auto *first = m_program->existingForm2();
    QVERIFY(first && first->isVisible());
    for (int i = 0; i < 3; ++i) {
        run(Close);
        QVERIFY(!first->isVisible());
        run(Scheme);
        QCOMPARE(m_program->existingForm2(), first);
        QVERIFY(first->isVisible());
    }
}

// A finished run with its dampers placed and an angle typed: the round trip to
// the scheme window and back leaves every control of the main window as it was.
void SchemeNavigationTest::mainWindowKeptWhileAway()
{
    auto &form1 = m_program->form1();
    QLineEdit *text = form1.Text1->widget();
    text->selectAll();
    QTest::keyClicks(text, QStringLiteral("90"));
    run(QStringLiteral("click Form1.Command1"));
    QTRY_VERIFY(!form1.runInProgress());
    run(QStringLiteral("click Form1.Command5"));
    text->setText(QStringLiteral("45")); // typed after the run: read by the next one only
    const QStringList before = snapshot(form1);
    const auto opsBefore = form1.drawing().ops().size();
    QVERIFY(before.join(u'\n').contains(QStringLiteral("Text1 '45'")));

    run(Scheme);
    run(Smoke);
    run(Close);

    QVERIFY(form1.isVisible());
    QCOMPARE(snapshot(form1), before);
    QCOMPARE(form1.drawing().ops().size(), opsBefore);
}

// "Основная схема" pressed in a run's pause: the scheme window comes up and the
// run steps on in the hidden main window until it finishes there.
void SchemeNavigationTest::runGoesOnBehindSchemeWindow()
{
    auto &form1 = m_program->form1();
    int steps = 0;
    connect(&form1, &forms::main::Form1::stepDrawn, this, [&steps] { ++steps; });
    run(QStringLiteral("click Form1.Command1"));
    // A few steps, one pause at a time: the simulated clock lets a run race through.
    while (steps < 3 && form1.runInProgress())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QVERIFY(form1.runInProgress());

    run(Scheme);
    const int stepsWhenLeft = steps;
    QVERIFY(!form1.isVisible());
    QVERIFY(m_program->existingForm2()->isVisible());
    run(Smoke); // the scheme window answers during the run
    QCOMPARE(m_program->existingForm2()->Command2->backColor(), Green);

    QTRY_VERIFY(!form1.runInProgress());
    QVERIFY(steps > stepsWhenLeft);
    QVERIFY(!form1.isVisible());
    QVERIFY(m_program->existingForm2()->isVisible());
    QVERIFY(form1.Command5->enabled()); // the finish enabled " Дросселирование"
    QVERIFY(!form1.Command1->enabled());

    run(Close);
    QVERIFY(form1.isVisible());
    QVERIFY(form1.Command5->enabled());
}

QTEST_MAIN(SchemeNavigationTest)
#include "tst_scheme_navigation.moc"

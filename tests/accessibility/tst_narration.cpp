// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// The main window in words: what a screen reader reads in the drawing area
// after each thing a student may do, and how a total is said.

#include "app/program.h"
#include "runtime/clock.h"
#include "runtime/host.h"

#include <QAccessible>
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

// Ending and message boxes do nothing here, so a refused total shows no modal box that would block
// the test, and the program keeps running for the drawing to be read afterwards.
class SilentHost : public rt::Host {
public:
    void end(int) override {}
    void message(QWidget *, Icon, const QString &, const QString &) override {}
};

// The words read once a full 360-degree run has been built; the rows that go on to press Command5
// append the dampers' sentence to this text.
const QString Built360 = QStringLiteral(
    "Профиль построен на 360 градусов: повёрнутые диаметры диска, шагающего вниз и влево по пунктирной линии, "
    "образуют скрученную ленту вставки. Четверти оборота отмечены номерами шагов 90, 180, 270 и 360 в красных "
    "кольцах. Кромки ленты не прослежены. Последний шаг обведён красным кольцом.");

} // namespace

// Each row starts a fresh program, carries out its actions on the main window, then compares what
// a screen reader would get from the drawing area.
class Narration : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void drawingWords_data();
    void drawingWords();
    void degrees_data();
    void degrees();

private:
    void act(const QString &action);
    QString readDrawing() const;

    SilentHost m_host;
    rt::SimulatedClock m_clock;
    std::unique_ptr<app::Program> m_program;
};

void Narration::init()
{
    // The host is set before the program is built and started, because runtime code reaches it
    // through host(), which asserts that one is set.
    rt::setHost(&m_host);
    m_program = std::make_unique<app::Program>(m_clock);
    m_program->start();
}

void Narration::cleanup()
{
    // The program goes first, so nothing torn down with it can reach a cleared host.
    m_program.reset();
    rt::setHost(nullptr);
}

// "type TEXT", "press CONTROL", "finish" (the run goes to its end) or "steps N".
void Narration::act(const QString &action)
{
    auto &form = m_program->form1();
    // section splits at the first blank: "type 45.5" gives the verb "type" and the rest "45.5",
    // while "finish" gives an empty rest.
    const QString verb = action.section(' ', 0, 0), rest = action.section(' ', 1);
    if (verb == "type") {
        form.findChild<QLineEdit *>("Text1")->setText(rest);
    } else if (verb == "press") {
        // clickControl returns false when the window is hidden or the control is not a visible,
        // enabled button, so a press the student could not make fails the row.
        QVERIFY(form.clickControl(rest));
    } else if (verb == "finish") {
        // Waits up to 20 seconds for the run to end; a run that never ends fails the row instead
        // of hanging it.
        QVERIFY(QTest::qWaitFor([&] { return !form.runInProgress(); }, 20000));
    } else if (verb == "steps") {
        // The loop stops in the pause right after the last of those steps, as
        // a screen reader's question is answered between two steps.
        QEventLoop loop;
        int seen = 0;
        // Counts stepDrawn signals and quits on the Nth. With "steps 30" the loop stops after the
        // 30th, and the row expects "нарисован шаг 31".
        auto counter = connect(&form, &forms::main::Form1::stepDrawn, &loop, [&] {
            if (++seen == rest.toInt())
                loop.quit();
        });
        loop.exec();
        // Disconnected before the lambda's captured locals go out of scope, so later steps cannot
        // reach them.
        disconnect(counter);
    } else {
        // QFAIL and QVERIFY only return from this helper; drawingWords checks currentTestFailed to
        // stop the row.
        QFAIL(qPrintable("unknown action " + action));
    }
}

// As a screen reader reads it: the description of the area named for the drawing.
QString Narration::readDrawing() const
{
    // Walks the window's accessible children for the area named for the drawing. Its description
    // is produced when it is asked for, so it reflects the state after the last action.
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&m_program->form1());
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface *child = window->child(i);
        if (child->text(QAccessible::Name) == QStringLiteral("Чертёж профиля спиральной вставки"))
            return child->text(QAccessible::Description);
    }
    // A readable result makes the comparison fail with a message rather than dereferencing a
    // missing child.
    return QStringLiteral("(no drawing area)");
}

void Narration::drawingWords_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("words");

    QTest::newRow("at start") << QStringList{} << "Профиль ещё не построен.";
    QTest::newRow("a run just started") << QStringList{"press Command1"} << "Строится профиль на 360 градусов.";
    QTest::newRow("a run under way")
        << QStringList{"press Command1", "steps 30"} << "Строится профиль на 360 градусов: нарисован шаг 31.";
    QTest::newRow("a run of 360 built") << QStringList{"press Command1", "finish"} << Built360;
    QTest::newRow("a run of 360 with its dampers")
        << QStringList{"press Command1", "finish", "press Command5"}
        << Built360 + " Дроссельные заслонки стоят на шагах 2, 90, 180, 270 и 360, от меньшей к большей.";
    QTest::newRow("a run of 90: one quarter turn, the edges traced")
        << QStringList{"type 90", "press Command1", "finish"}
        << "Профиль построен на 90 градусов: повёрнутые диаметры диска, шагающего вниз и влево по пунктирной "
           "линии, образуют скрученную ленту вставки. Четверть оборота отмечена номером шага 90 в красном кольце. "
           "Кромки ленты прослежены линиями. Последний шаг обведён красным кольцом.";
    QTest::newRow("a run of 181 with its dampers: two quarter turns, three dampers")
        << QStringList{"type 181", "press Command1", "finish", "press Command5"}
        << "Профиль построен на 181 градус: повёрнутые диаметры диска, шагающего вниз и влево по пунктирной "
           "линии, образуют скрученную ленту вставки. Четверти оборота отмечены номерами шагов 90 и 180 в "
           "красных кольцах. Кромки ленты не прослежены. Последний шаг обведён красным кольцом. Дроссельные "
           "заслонки стоят на шагах 2, 90 и 180, от меньшей к большей.";
    QTest::newRow("a run of 2 with its one damper")
        << QStringList{"type 2", "press Command1", "finish", "press Command5"}
        << "Профиль построен на 2 градуса: повёрнутые диаметры диска, шагающего вниз и влево по пунктирной "
           "линии, образуют скрученную ленту вставки. Четверть оборота не достигнута. Кромки ленты прослежены "
           "линиями. Последний шаг обведён красным кольцом. Дроссельная заслонка стоит на шаге 2.";
    QTest::newRow("a run of 1: no step, no damper")
        << QStringList{"type 1", "press Command1", "finish", "press Command5"}
        << "Профиль построен на 1 градус: повёрнутые диаметры диска, шагающего вниз и влево по пунктирной "
           "линии, образуют скрученную ленту вставки. Четверть оборота не достигнута. Кромки ленты прослежены "
           "линиями. Последний шаг обведён красным кольцом.";
    QTest::newRow("cleared after a run")
        << QStringList{"press Command1", "finish", "press Command5", "press Command2"}
        << "Чертёж очищен, профиль не построен.";
    // Clearing does not stop the run: after 10 steps and a clear, the words still name step 11.
    QTest::newRow("cleared during a run, which goes on")
        << QStringList{"press Command1", "steps 10", "press Command2"} << "Строится профиль на 360 градусов: нарисован шаг 11.";
    // Finishing after a clear during the run gives its own words: only the steps drawn after the
    // clear and the red ring around the last step are visible.
    QTest::newRow("a run finished after a clear during it")
        << QStringList{"press Command1", "steps 10", "press Command2", "finish"}
        << "Построение профиля на 360 градусов закончено после очистки чертежа: видны только шаги, нарисованные "
           "после неё, и красное кольцо вокруг последнего шага.";
    // A total of 0 is refused when the button is pressed, so the words stay those of the start.
    QTest::newRow("a refused total changes nothing")
        << QStringList{"type 0", "press Command1"} << "Профиль ещё не построен.";
}

void Narration::drawingWords()
{
    QFETCH(QStringList, actions);
    QFETCH(QString, words);
    for (const QString &action : actions) {
        act(action);
        // The first failed action ends the row, so later actions do not run on a program in an
        // unexpected state.
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(readDrawing(), words);
}

void Narration::degrees_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("said");
    // Russian takes the singular after 1, 21, 101..., the genitive singular
    // after 2 to 4, 22 to 24..., the genitive plural after the rest and after
    // 11 to 14 however they end, and the genitive singular after a fraction.
    const char *rows[][2] = {{"1", "1 градус"},       {"2", "2 градуса"},       {"4", "4 градуса"},
                             {"5", "5 градусов"},     {"11", "11 градусов"},    {"12", "12 градусов"},
                             {"14", "14 градусов"},   {"21", "21 градус"},      {"22", "22 градуса"},
                             {"100", "100 градусов"}, {"111", "111 градусов"},  {"112", "112 градусов"},
                             {"121", "121 градус"},   {"213", "213 градусов"},  {"304", "304 градуса"},
                             {"360", "360 градусов"}, {"45.5", "45,5 градуса"}, {"1.25", "1,25 градуса"}};
    // The total doubles as the row's name.
    for (const auto &row : rows)
        QTest::newRow(row[0]) << row[0] << row[1];
}

// Said as the drawing says it once a run of that total has been built.
void Narration::degrees()
{
    QFETCH(QString, total);
    QFETCH(QString, said);
    // Only the total is typed; the run uses the same path as the drawingWords rows.
    act("type " + total);
    act("press Command1");
    act("finish");
    const QString words = readDrawing();
    // Only the opening up to the colon is checked, so each row tests just the form of "градус". On
    // failure, the full words are printed.
    QVERIFY2(words.startsWith("Профиль построен на " + said + ":"), qPrintable(words));
}

// QTEST_MAIN creates the application and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(Narration)
#include "tst_narration.moc"

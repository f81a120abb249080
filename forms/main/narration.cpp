// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#include "narration.h"
#include "form1.h"

#include <QLocale>
#include <QStringList>
#include <array>
#include <cmath>

namespace forms::main {
namespace {

// Pairs a pointer-to-member naming one of Form1's disk shapes with the step number printed for it;
// dampersWords and dampersPlaced reach the live shape through m_form.*d.disk and read only whether
// it is visible.
struct Damper {
    rt::Shape *const Form1::*disk;
    int step;
};
// The dampers from the smallest to the largest, with the step each is put on.
constexpr std::array<Damper, 5> Dampers{{{&Form1::Shape0, 2},
                                         {&Form1::Shape90, 90},
                                         {&Form1::Shape180, 180},
                                         {&Form1::Shape270, 270},
                                         {&Form1::Shape360, 360}}};

// Steps that complete a quarter turn, one degree per step; builtWords lists those the run reached,
// and stepDrawn announces each as it is drawn.
constexpr std::array<int, 4> QuarterTurns{90, 180, 270, 360};

// "90", "90 и 180", "90, 180, 270 и 360".
QString listWords(const QStringList &items)
{
    // With no items the join gives an empty string, and with one it gives that item alone, so " и
    // " only ever stands before a final item.
    if (items.size() < 2)
        return items.join(QString());
    // All but the last item are joined with commas, then " и " and the last: {"90", "180", "270"}
    // gives "90, 180 и 270".
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" и ") + items.last();
}

// The last step a run of that total draws: its steps run from 2 to the total.
long lastStep(double total) { return long(std::floor(total)); }

} // namespace

// Chooses the Russian noun form from the last two digits of a whole total; any fractional total
// takes "градуса".
QString degreesWords(double total)
{
    // A fractional total is written with the Russian decimal comma in its shortest form, so 45.5
    // gives "45,5 градуса".
    if (total != std::floor(total))
        return QLocale(QLocale::Russian).toString(total, 'g', QLocale::FloatingPointShortest) +
               QStringLiteral(" градуса");
    const long n = long(total);
    // Worked cases: 12 and 112 have tens 12 and take "градусов"; 21 has units 1 and takes
    // "градус"; 23 takes "градуса"; 25 and 360 take "градусов".
    const long tens = n % 100, units = n % 10;
    const char16_t *word = (tens >= 11 && tens <= 14) ? u"градусов"
                           : units == 1               ? u"градус"
                           : (units >= 2 && units <= 4) ? u"градуса"
                                                        : u"градусов";
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf16(word);
}

// Both areas are given in pixels scaled by 15 into the form's units. Only the drawing's area is
// kept, so each event handler below can call changed() on it.
Narration::Narration(Form1 &form) : m_form(form)
{
    // The schematic is the window's picture, 393 by 285 pixels at the top left.
    form.describeArea(QStringLiteral("Схема установки"), 0, 0, 393 * 15, 285 * 15, &Narration::schematicWords);
    // The profile is drawn on the whole window, under the buttons and the box.
    m_area = &form.describeArea(QStringLiteral("Чертёж профиля спиральной вставки"), 0, 0,
                                float(form.width() * 15), float(form.height() * 15), [this] { return drawingWords(); });
    // The lambdas capture this, so the Narration must outlive any firing of these signals.
    // runStateChanged is emitted both at a run's start and at its finish, and runStateChanged()
    // tells them apart by asking the form.
    QObject::connect(&form, &Form1::runStateChanged, &form, [this] { runStateChanged(); });
    QObject::connect(&form, &Form1::stepDrawn, &form, [this] { stepDrawn(); });
    QObject::connect(form.Command2->widget(), &QPushButton::clicked, &form, [this] { cleared(); });
    QObject::connect(form.Command5->widget(), &QPushButton::clicked, &form, [this] { dampersPlaced(); });
}

QString Narration::schematicWords()
{
    return QStringLiteral("Схема газоочистной установки, части пронумерованы: 1 — топка с горелкой, "
                          "2 — красный газоход, 3 — барабан-сепаратор со спиральной вставкой в разрезе, "
                          "4 — выход барабана, 5 — центробежный вентилятор, 6 — верх обратного газохода "
                          "к топке, 7 — циклон.");
}

QString Narration::drawingWords() const
{
    QString words;
    switch (m_drawing) {
    case Drawing::Empty:
        words = QStringLiteral("Профиль ещё не построен.");
        break;
    case Drawing::Cleared:
        words = QStringLiteral("Чертёж очищен, профиль не построен.");
        break;
    case Drawing::Running: {
        const long drawn = long(m_form.I.value()) - 1;
        words = QStringLiteral("Строится профиль на %1").arg(degreesWords(m_form.CIKL.value()));
        // For example, I = 46 reads ": нарисован шаг 45."
        words += drawn >= 2 ? QStringLiteral(": нарисован шаг %1.").arg(drawn) : QStringLiteral(".");
        break;
    }
    case Drawing::Built:
        words = builtWords();
        break;
    case Drawing::BuiltAfterClear:
        words = QStringLiteral("Построение профиля на %1 закончено после очистки чертежа: видны только шаги, "
                               "нарисованные после неё, и красное кольцо вокруг последнего шага.")
                    .arg(degreesWords(m_form.CIKL.value()));
        break;
    }
    // The damper sentence follows whatever the drawing state is, and nothing is added when no
    // damper shape is visible.
    const QString dampers = dampersWords();
    return dampers.isEmpty() ? words : words + QLatin1Char(' ') + dampers;
}

QString Narration::builtWords() const
{
    const double total = m_form.CIKL.value();
    QString words = QStringLiteral("Профиль построен на %1: повёрнутые диаметры диска, шагающего вниз и влево "
                                   "по пунктирной линии, образуют скрученную ленту вставки.")
                        .arg(degreesWords(total));
    // lastStep floors the total, so a total of 200.5 lists 90 and 180, and a total of 60 lists
    // none.
    QStringList quarters;
    for (int step : QuarterTurns)
        if (step <= lastStep(total))
            quarters << QString::number(step);
    if (quarters.isEmpty())
        words += QStringLiteral(" Четверть оборота не достигнута.");
    else if (quarters.size() == 1)
        words += QStringLiteral(" Четверть оборота отмечена номером шага %1 в красном кольце.").arg(quarters.first());
    else
        words += QStringLiteral(" Четверти оборота отмечены номерами шагов %1 в красных кольцах.").arg(listWords(quarters));
    // This mirrors ProfileRun::step, which traces the ribbon's edges only when the run's total is
    // at most 90.
    words += total <= 90 ? QStringLiteral(" Кромки ленты прослежены линиями.")
                         : QStringLiteral(" Кромки ленты не прослежены.");
    return words + QStringLiteral(" Последний шаг обведён красным кольцом.");
}

// Shapes are read in Dampers order, so the listed steps run from the smallest to the largest.
QString Narration::dampersWords() const
{
    QStringList steps;
    for (const Damper &d : Dampers)
        if ((m_form.*d.disk)->visible())
            steps << QString::number(d.step);
    if (steps.isEmpty())
        return QString();
    if (steps.size() == 1)
        return QStringLiteral("Дроссельная заслонка стоит на шаге %1.").arg(steps.first());
    return QStringLiteral("Дроссельные заслонки стоят на шагах %1, от меньшей к большей.").arg(listWords(steps));
}

void Narration::runStateChanged()
{
    const double total = m_form.CIKL.value();
    if (m_form.runInProgress()) {
        m_drawing = Drawing::Running;
        // A new run drops any clear from an earlier run, so only a clear made during this run can
        // make its finish report BuiltAfterClear.
        m_clearedDuringRun = false;
        m_form.announce(QStringLiteral("Построение профиля на %1 начато.").arg(degreesWords(total)));
    } else {
        m_drawing = m_clearedDuringRun ? Drawing::BuiltAfterClear : Drawing::Built;
        m_form.announce(QStringLiteral("Профиль на %1 построен.").arg(degreesWords(total)));
    }
    // Tells the screen reader the drawing's text has changed, so it asks drawingWords again.
    m_area->changed();
}

void Narration::stepDrawn()
{
    const long step = long(m_form.I.value());
    for (int quarter : QuarterTurns)
        if (step == quarter)
            m_form.announce(QStringLiteral("Четверть оборота: шаг %1.").arg(step));
}

void Narration::cleared()
{
    // A clear during a run leaves the state Running and only marks the flag for the finish; at any
    // other time, even after a built profile, the state becomes Cleared.
    if (m_drawing == Drawing::Running)
        m_clearedDuringRun = true;
    else
        m_drawing = Drawing::Cleared;
    m_form.announce(QStringLiteral("Чертёж очищен."));
    m_area->changed();
}

void Narration::dampersPlaced()
{
    // Each visible damper shape adds 1, so the count runs from 0 to the five entries of Dampers.
    qsizetype placed = 0;
    for (const Damper &d : Dampers)
        placed += (m_form.*d.disk)->visible();
    m_form.announce(placed ? QStringLiteral("Поставлено дроссельных заслонок: %1.").arg(placed)
                           : QStringLiteral("Дроссельные заслонки не поставлены: ни один шаг не пройден."));
    // Placing dampers changes only the damper sentence, but the whole drawing text is reread.
    m_area->changed();
}

} // namespace forms::main

// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#include "profile_run.h"
#include "form1.h"
#include "runtime/color.h"
#include "runtime/errors.h"

#include <cmath>

namespace forms::main {

using rt::Number;
using rt::toSingle;
using namespace std::chrono_literals;

namespace {

// One step turns the diameter by one degree, with pi taken as 3.14.
constexpr double StepAngle = 3.14 / 180;
constexpr rt::Nanoseconds Pause = 10ms;
constexpr rt::Color Red = rt::RGB(255, 0, 0);
constexpr rt::Color StartRadiusRed = rt::RGB(255, 1, 1);
constexpr std::size_t PositionCount = 801;
constexpr std::size_t AngleCount = 361;

// Every access to a working array tests its index against the array's range.
template <class T> T &at(std::vector<T> &array, long index)
{
    if (index < 0 || std::size_t(index) >= array.size())
        rt::raiseSubscriptOutOfRange();
    return array[std::size_t(index)];
}

bool isQuarterTurn(long i) { return i == 90 || i == 180 || i == 270 || i == 360; }

// The steps at which the disk is ringed in red besides the quarter turns.
int ringsAt(long i)
{
    return int(2 < i && i < 10) + int(90 < i && i < 100) + int(180 < i && i < 190) + int(340 < i && i <= 360);
}

} // namespace

ProfileRun::ProfileRun(Form1 &form, rt::Clock &clock) : m_form(form), m_clock(clock), m_alarm(clock.makeAlarm())
{
    QObject::connect(m_alarm.get(), &rt::Alarm::rang, m_alarm.get(), [this] { wake(); });
}

ProfileRun::~ProfileRun() = default;

void ProfileRun::start(double total)
{
    Form1 &f = m_form;
    POS_X.assign(PositionCount, Number());
    POS_Y.assign(PositionCount, Number());
    ANGLE.assign(AngleCount, Number());
    OFFSET_A.assign(AngleCount, Number());
    OFFSET_B.assign(AngleCount, 0.0);

    f.Command1->setEnabled(false);
    f.CENTER_X = Number::single(toSingle(double(f.Shape1->left()) + double(f.Shape1->width()) / 2));
    f.CENTER_Y = Number::single(toSingle(double(f.Shape1->top()) + double(f.Shape1->height()) / 2));
    f.RADIUS = Number::single(toSingle(double(f.Shape1->height()) / 2));
    // The path runs two thirds of the window's outer height, down and to the left.
    f.DLINA_Y = std::int64_t(std::nearbyint(double(f.outerHeight()) * 2 / 3));
    f.DLINA_X = Number::whole(double(f.DLINA_Y));

    const double cx = f.CENTER_X.value(), cy = f.CENTER_Y.value();
    f.Line1->setX1(toSingle(cx));
    f.Line1->setY1(toSingle(cy));
    f.Line1->setX2(toSingle(cx - f.DLINA_X.value()));
    f.Line1->setY2(toSingle(cy + double(f.DLINA_Y)));
    // The start radius points straight up from the disk centre.
    f.Line(toSingle(cx), toSingle(cy), toSingle(cx), toSingle(cy - double(f.Shape1->width()) / 2), StartRadiusRed);

    at(POS_X, 1) = f.CENTER_X;
    at(POS_Y, 1) = f.CENTER_Y;
    at(ANGLE, 1) = Number::dbl(0.0);
    f.SHAG = 1;
    f.CIKL = Number::dbl(total);
    f.DX = Number::dbl(f.DLINA_X.value() / f.CIKL.value());
    f.DY = Number::dbl(double(f.DLINA_Y) / f.CIKL.value());

    m_i = 2;
    m_end = f.CIKL.value();
    m_step = f.SHAG;
    f.I = Number::whole(double(m_i));
    m_inProgress = true;
    emit f.runStateChanged();
    if (m_i <= m_end)
        pause();
    else
        finish();
}

void ProfileRun::pause()
{
    // The pause is spent in the event loop: the windows repaint and clicks are
    // handled while the alarm waits for the deadline.
    m_deadline = m_clock.now() + Pause;
    m_alarm->arm(m_deadline);
}

void ProfileRun::wake()
{
    if (m_clock.now() < m_deadline) {
        m_alarm->arm(m_deadline);
        return;
    }
    rt::runHandler([this] {
        step();
        m_i += m_step;
        m_form.I = Number::whole(double(m_i));
        if (m_i <= m_end)
            pause();
        else
            finish();
    });
    // The pause is running: a due frame is shown now rather than from a
    // wake-up of its own.
    m_form.presentDueDrawing();
}

void ProfileRun::step()
{
    Form1 &f = m_form;
    const long i = m_i;
    at(POS_X, i) = Number::dbl(at(POS_X, i - 1).value() - f.SHAG * f.DX.value());
    at(POS_Y, i) = Number::dbl(at(POS_Y, i - 1).value() + f.SHAG * f.DY.value());
    at(ANGLE, i) = Number::dbl(at(ANGLE, i - 1).value() + StepAngle);

    const double x = POS_X[i].value(), y = POS_Y[i].value(), r = f.RADIUS.value();
    if (isQuarterTurn(i))
        drawQuarterLabel(x, y, r);
    for (int ring = ringsAt(i); ring > 0; --ring)
        f.Circle(toSingle(x), toSingle(y), toSingle(r), Red);
    drawTurnedDiameter(x, y, r);
    if (i <= 90 && f.CIKL.value() <= 90)
        drawEdgeTraces(x, y, r);
    emit f.stepDrawn();
}

void ProfileRun::drawQuarterLabel(double x, double y, double r)
{
    m_form.PSet(toSingle(x + r * 1.3), toSingle(y));
    m_form.Print(QString::number(m_i));
    m_form.Circle(toSingle(x), toSingle(y), toSingle(r), Red);
}

// The diameter turned by the angle of this step. Within a quarter turn theta
// grows from 0; the quarter fixes which offset is the sine part and which way
// each end points: the first end turns counter-clockwise from straight up.
void ProfileRun::drawTurnedDiameter(double x, double y, double r)
{
    const long i = m_i;
    const int quarter = i <= 90 ? 0 : i <= 180 ? 1 : i <= 270 ? 2 : 3;
    const double theta = at(ANGLE, i - 90 * quarter).value();
    const double sinePart = r * std::sin(theta);
    const double cosinePart = r - r * std::cos(theta);
    const bool sineFirst = quarter % 2 == 0;
    const double a = sineFirst ? sinePart : cosinePart;
    at(OFFSET_A, i) = Number::dbl(a);
    const double b = sineFirst ? cosinePart : sinePart;
    at(OFFSET_B, i) = b;

    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    switch (quarter) {
    case 0:
        x1 = x - a, y1 = y - r + b, x2 = x + a, y2 = y + r - b;
        break;
    case 1:
        x1 = x - r + a, y1 = y + b, x2 = x + r - a, y2 = y - b;
        break;
    case 2:
        x1 = x + a, y1 = y + r - b, x2 = x - a, y2 = y - r + b;
        break;
    default:
        x1 = x + r - a, y1 = y - b, x2 = x - r + a, y2 = y + b;
        break;
    }
    m_form.Line(toSingle(x), toSingle(y), toSingle(x1), toSingle(y1));
    m_form.Line(toSingle(x), toSingle(y), toSingle(x2), toSingle(y2));
}

// For small totals the two edges of the ribbon: each end of the diameter joined
// to where it was one step before (step 1's offsets are unset: its diameter is
// the vertical start diameter).
void ProfileRun::drawEdgeTraces(double x, double y, double r)
{
    const long i = m_i;
    const double a = at(OFFSET_A, i).value(), b = at(OFFSET_B, i);
    const double pa = at(OFFSET_A, i - 1).value(), pb = at(OFFSET_B, i - 1);
    const double px = at(POS_X, i - 1).value(), py = at(POS_Y, i - 1).value();
    m_form.Line(toSingle(px - pa), toSingle(py - r + pb), toSingle(x - a), toSingle(y - r + b));
    m_form.Line(toSingle(px + pa), toSingle(py + r - pb), toSingle(x + a), toSingle(y + r - b));
}

void ProfileRun::finish()
{
    Form1 &f = m_form;
    // The final ring circles the last step drawn, the start disk when none was.
    const long last = m_i - 1;
    f.Circle(toSingle(at(POS_X, last).value()), toSingle(at(POS_Y, last).value()), toSingle(f.RADIUS.value()), Red);

    f.zagluska_x0 = at(POS_X, 2);
    f.zagluska_y0 = at(POS_Y, 2);
    f.zagluska_x90 = at(POS_X, 90);
    f.zagluska_y90 = at(POS_Y, 90);
    f.zagluska_x180 = at(POS_X, 180);
    f.zagluska_y180 = at(POS_Y, 180);
    f.zagluska_x270 = at(POS_X, 270);
    f.zagluska_y270 = at(POS_Y, 270);
    f.zagluska_x360 = at(POS_X, 360);
    f.zagluska_y360 = at(POS_Y, 360);
    f.Command5->setEnabled(true);

    POS_X = {};
    POS_Y = {};
    ANGLE = {};
    OFFSET_A = {};
    OFFSET_B = {};
    m_inProgress = false;
    emit f.runStateChanged();
}

} // namespace forms::main

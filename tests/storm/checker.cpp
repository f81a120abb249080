// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#include "checker.h"

#include <QJsonArray>
#include <QJsonValue>

#include <cmath>

namespace {

constexpr double StepAngle = 3.14 / 180; // one degree, with pi taken as 3.14
constexpr double Red = 255;              // RGB(255, 0, 0)
// RGB(255, 1, 1) packed as red + 256 × green + 65536 × blue, the same packing that gives Red the
// value 255. Only the start radius is expected to carry this colour.
constexpr double StartRadiusRed = 255 + 1 * 256 + 1 * 65536;
// checkState requires every message in the dump to have exactly this title and the text below.
const QString WarningTitle = QStringLiteral("изменяем угол поворота");
const QString WarningText = QStringLiteral("Укажите угол поворота от 1 до 360 градусов.");

// Controls are keyed "Form.Name". A name that is absent yields an empty object, so its fields read
// as false or 0.
QJsonObject control(const QJsonObject &dump, const char *name)
{
    return dump[u"controls"].toObject()[QLatin1String(name)].toObject();
}
QJsonValue var(const QJsonObject &dump, const char *name) { return dump[u"vars"].toObject()[QLatin1String(name)]; }
QJsonObject window(const QJsonObject &dump, const char *name)
{
    return dump[u"windows"].toObject()[QLatin1String(name)].toObject();
}
bool enabled(const QJsonObject &dump, const char *button) { return control(dump, button)[u"enabled"].toBool(); }
// A 32-bit value as the tool printed it: its shortest text reads back to it.
float single(const QJsonValue &v) { return float(v.toDouble()); }

// Takes the dump by value, so the caller's object keeps the key. It is used to compare two dumps
// on everything except one key.
QJsonObject without(QJsonObject dump, const char *key)
{
    dump.remove(QLatin1String(key));
    return dump;
}

// Steps that get a pset, a printed label and a ring in the drawing.
bool isQuarterTurn(long k) { return k == 90 || k == 180 || k == 270 || k == 360; }
int extraRings(long k)
{
    // Counts the ranges that contain k. For example, k = 5 or k = 350 gives 1, and k = 100 gives
    // 0. At k = 360 this extra ring comes on top of the quarter-turn ring, so two rings are drawn
    // there.
    return int(2 < k && k < 10) + int(90 < k && k < 100) + int(180 < k && k < 190) + int(340 < k && k <= 360);
}

// Coordinates are held as float and compared exactly, because the dump prints 32-bit values that
// read back unchanged.
struct Point {
    float x, y;
    bool operator==(const Point &) const = default;
};
// Nine significant digits are enough to tell any two distinct floats apart in a message.
QString text(Point p) { return QStringLiteral("(%1, %2)").arg(double(p.x), 0, 'g', 9).arg(double(p.y), 0, 'g', 9); }

// Used only for the turned diameter ends, which are computed with sin and cos and so cannot be
// matched exactly.
bool near(Point p, double x, double y) { return std::abs(p.x - x) < 0.01 && std::abs(p.y - y) < 0.01; }

} // namespace

StormChecker::StormChecker() = default;

// Keeps only the first failure. Later failed checks are ignored, and checkRunDrawing's loop stops
// once one is recorded.
void StormChecker::expect(bool condition, const QString &what)
{
    if (!condition && !m_failure)
        m_failure = what;
}

// The order matters. predict updates the model and may end a run through advance, and checkState
// then compares the whole dump with that model. Only a run that ended during this very command,
// with nothing failed so far, gets the detailed check.
void StormChecker::afterCommand(const Command &command, const QJsonObject &before, const QJsonObject &after)
{
    m_runJustEnded = false;
    predict(command, before, after);
    checkState(after);
    if (m_runJustEnded && !m_failure)
        checkFinishedRun(after);
}

void StormChecker::predict(const Command &command, const QJsonObject &before, const QJsonObject &after)
{
    const QByteArray &line = command.line;
    // Each branch is a command the program should act on, given the modelled window and button
    // state. It updates the model and returns false. Anything that falls through must leave the
    // dump untouched.
    const bool nothingHappens = [&] {
        if (line.startsWith("type ")) {
            // Only the verdict on the typed text is kept, for the next profile click. Typing
            // itself is not checked here.
            m_text = *command.typed;
            return false;
        }
        if (line == "click Form1.Command1" && m_form1Shown && m_profileEnabled) {
            clickProfile(before, after);
            return false;
        }
        // A clear re-enables the profile button and disables throttling. It does not stop a run in
        // progress: the run goes on, but is marked so its partly wiped drawing is not walked.
        if (line == "click Form1.Command2" && m_form1Shown) {
            m_profileEnabled = true;
            m_throttleEnabled = false;
            if (m_running)
                m_run->cleared = true;
            checkClear(before, after);
            return false;
        }
        if ((line == "click Form1.Command3" || line == "close Form1") && m_form1Shown) {
            m_exited = true;
            return false;
        }
        // From the first switch on, the scheme window is expected to exist for good.
        if (line == "click Form1.Command4" && m_form1Shown) {
            m_form1Shown = false;
            m_form2Created = m_form2Shown = true;
            return false;
        }
        if (line == "click Form1.Command5" && m_form1Shown && m_throttleEnabled) {
            checkDampers(after);
            return false;
        }
        // Returning to the main window also resets the exhauster button's highlight.
        if ((line == "click Form2.Command1" || line == "close Form2") && m_form2Shown) {
            m_form2Shown = false;
            m_form1Shown = true;
            m_exhausterEnabled = true;
            return false;
        }
        if (line == "click Form2.Command2" && m_form2Shown && m_exhausterEnabled) {
            m_exhausterEnabled = false; // the highlight is on until "Закрыть" resets it
            return false;
        }
        if (line.startsWith("height ")) {
            // The height is compared as a float, the width in which the dump reports it.
            expect(single(window(after, "Form1")[u"height"]) == line.mid(7).toFloat(),
                   QStringLiteral("the main window does not report the outer height it was given"));
            return false;
        }
        // Steps only move a run forward; with no run they fall through and must change nothing.
        if (line.startsWith("steps ") && m_running) {
            advance(line.mid(6).toLong());
            return false;
        }
        if (line == "finish" && m_running) {
            advance(m_run->stepsLeft);
            return false;
        }
        // A click on a hidden window, a disabled button or a control that is
        // no button; a close of a hidden window; steps with no run.
        return true;
    }();
    if (nothingHappens)
        expect(after == before, QStringLiteral("a command that a person could not carry out changed the program"));
}

void StormChecker::clickProfile(const QJsonObject &before, const QJsonObject &after)
{
    // A refusal shows up as one more message than the model has counted so far.
    const bool refused = after[u"messages"].toArray().size() > m_messages;
    if (refused) {
        // Any verdict other than Accepted may be refused. Only text judged Accepted must start a
        // run.
        expect(m_text.kind != TextVerdict::Accepted, QStringLiteral("a total from 1 to 360 was refused"));
        ++m_messages;
        ++m_tally.refusals;
        checkRefusal(before, after);
        return;
    }
    expect(m_text.kind != TextVerdict::Refused, QStringLiteral("a total outside 1 to 360 started a run"));
    const double total = var(after, "CIKL").toDouble();
    if (m_text.kind == TextVerdict::Accepted)
        expect(total == m_text.total, QStringLiteral("the run read %1, not the typed %2").arg(total).arg(m_text.total));
    // A click during a run starts a new one in its place, and the old run is counted as
    // superseded.
    m_tally.superseded += m_running;
    m_profileEnabled = false;
    m_running = true;
    // Remembers where the run's drawing starts and the window height at the click, for
    // checkFinishedRun. The steps left are floor(total) − 1, not below 0. For example, a total of
    // 90.5 leaves 89 steps, and a total of 1 leaves 0.
    m_run = Run{before[u"ops"].toArray().size(), single(window(before, "Form1")[u"height"]), false,
                std::max(0L, long(std::floor(total)) - 1)};
    advance(0); // a total below 2 has no step: the run ends at once
}

void StormChecker::advance(long steps)
{
    // Clamped so that stepsLeft never goes negative. With 30 steps left, "steps 100" takes 30,
    // ends the run and enables throttling.
    m_run->stepsLeft -= std::min(steps, m_run->stepsLeft);
    if (m_run->stepsLeft == 0) {
        m_running = false;
        m_throttleEnabled = true;
        m_runJustEnded = true;
    }
}

void StormChecker::checkState(const QJsonObject &after)
{
    // Compares the dump's windows, buttons, messages and total with the model kept by predict.
    expect(after[u"exited"].toBool() == m_exited,
           m_exited ? QStringLiteral("the program did not end") : QStringLiteral("the program ended"));
    const bool shown1 = window(after, "Form1")[u"visible"].toBool();
    const bool shown2 = window(after, "Form2")[u"visible"].toBool();
    expect(!(shown1 && shown2), QStringLiteral("both windows are shown"));
    expect(m_exited || shown1 || shown2, QStringLiteral("the program runs with no window shown"));
    expect(shown1 == (m_form1Shown && !m_exited) && shown2 == (m_form2Shown && !m_exited),
           QStringLiteral("the wrong window is shown"));
    expect(window(after, "Form2")[u"created"].toBool() == m_form2Created,
           QStringLiteral("the scheme window exists too early or not at all"));

    const bool running = after[u"running"].toBool();
    const bool profile = enabled(after, "Form1.Command1"), throttle = enabled(after, "Form1.Command5");
    // During a run the two run buttons may not both be enabled. When idle, at least one of them
    // must be.
    const bool allowed = running ? !(profile && throttle) : (profile || throttle);
    expect(allowed, QStringLiteral("run buttons (%1, %2) %3 a run in progress")
                        .arg(profile)
                        .arg(throttle)
                        .arg(running ? "with" : "without"));
    expect(running == m_running && profile == m_profileEnabled && throttle == m_throttleEnabled,
           QStringLiteral("run state (%1, %2, running %3), expected (%4, %5, running %6)")
               .arg(profile)
               .arg(throttle)
               .arg(running)
               .arg(m_profileEnabled)
               .arg(m_throttleEnabled)
               .arg(m_running));
    expect(enabled(after, "Form2.Command2") == m_exhausterEnabled,
           QStringLiteral("\"ДЫМОСОС\" is enabled while highlighted, or the other way round"));
    // These buttons have no state in the model: they must always be enabled and visible.
    for (const char *button : {"Form1.Command2", "Form1.Command3", "Form1.Command4", "Form2.Command1"})
        expect(enabled(after, button) && control(after, button)[u"visible"].toBool(),
               QStringLiteral("%1 is disabled or hidden").arg(QLatin1String(button)));

    const QJsonArray messages = after[u"messages"].toArray();
    expect(messages.size() == m_messages, QStringLiteral("%1 messages, expected %2").arg(messages.size()).arg(m_messages));
    for (const QJsonValue &m : messages)
        expect(m[u"title"].toString() == WarningTitle && m[u"text"].toString() == WarningText,
               QStringLiteral("an unexpected message: %1").arg(m[u"text"].toString()));
    const QJsonValue total = var(after, "CIKL");
    // CIKL stays null until a run has taken a total. After that it must lie in 1 to 360.
    expect(total.isNull() || (total.toDouble() >= 1 && total.toDouble() <= 360),
           QStringLiteral("a run took the total %1").arg(total.toDouble()));
}

void StormChecker::checkRefusal(const QJsonObject &before, const QJsonObject &after)
{
    // A refused total may only add a message. Everything else in the dump must stay as it was.
    expect(without(after, "messages") == without(before, "messages"),
           QStringLiteral("a refused total changed the program"));
}

void StormChecker::checkClear(const QJsonObject &before, const QJsonObject &after)
{
    expect(after[u"ops"].toArray().isEmpty(), QStringLiteral("the clear left drawing behind"));
    // The clear must hide all five damper disks and wipe all drawing. It must leave the scene
    // variables and the path line as they were.
    for (const char *disk : {"Form1.Shape0", "Form1.Shape90", "Form1.Shape180", "Form1.Shape270", "Form1.Shape360"})
        expect(!control(after, disk)[u"visible"].toBool(), QStringLiteral("the clear left a damper shown"));
    expect(after[u"vars"] == before[u"vars"], QStringLiteral("the clear changed a scene variable"));
    expect(control(after, "Form1.Line1") == control(before, "Form1.Line1"),
           QStringLiteral("the clear moved the path line"));
}

// Each damper whose step the last finished run reached stands centred on that
// step's disk centre; the others are hidden.
void StormChecker::checkDampers(const QJsonObject &after)
{
    // Pairs each damper disk with the variables that hold its position.
    const struct {
        const char *disk, *x, *y;
    } dampers[] = {{"Form1.Shape0", "zagluska_x0", "zagluska_y0"},
                   {"Form1.Shape90", "zagluska_x90", "zagluska_y90"},
                   {"Form1.Shape180", "zagluska_x180", "zagluska_y180"},
                   {"Form1.Shape270", "zagluska_x270", "zagluska_y270"},
                   {"Form1.Shape360", "zagluska_x360", "zagluska_y360"}};
    for (const auto &d : dampers) {
        const QJsonObject disk = control(after, d.disk);
        const QJsonValue x = var(after, d.x), y = var(after, d.y);
        // A damper counts as reached only when both of its coordinates are set.
        const bool reached = !x.isNull() && !y.isNull();
        expect(disk[u"visible"].toBool() == reached,
               QStringLiteral("%1 is %2 after \" Дросселирование\", its step %3 reached")
                   .arg(QLatin1String(d.disk), reached ? "hidden" : "shown", reached ? "was" : "was not"));
        if (!reached)
            continue;
        const double halfWidth = single(disk[u"width"]) / 2, halfHeight = single(disk[u"height"]) / 2;
        // Centring means left = x − width / 2 and top = y − height / 2, compared in float as the
        // dump prints them.
        expect(single(disk[u"left"]) == float(x.toDouble() - halfWidth) &&
                   single(disk[u"top"]) == float(y.toDouble() - halfHeight),
               QStringLiteral("%1 is not centred on its step").arg(QLatin1String(d.disk)));
    }
}

// The variables of a finished run agree with each other and with the window,
// and, unless a clear wiped part of it, its drawing agrees with them.
void StormChecker::checkFinishedRun(const QJsonObject &after)
{
    const QJsonObject shape1 = control(after, "Form1.Shape1");
    const double left = single(shape1[u"left"]), top = single(shape1[u"top"]);
    const double width = single(shape1[u"width"]), height = single(shape1[u"height"]);
    const double cx = single(var(after, "CENTER_X")), cy = single(var(after, "CENTER_Y"));
    // The disk centre and radius must be those of Shape1's box, compared in float.
    expect(float(cx) == float(left + width / 2) && float(cy) == float(top + height / 2),
           QStringLiteral("the disk centre is not the centre of Shape1"));
    expect(single(var(after, "RADIUS")) == float(height / 2), QStringLiteral("the radius is not half of Shape1"));

    const double length = var(after, "DLINA_X").toDouble();
    expect(length == var(after, "DLINA_Y").toDouble(), QStringLiteral("DLINA_X differs from DLINA_Y"));
    // For example, a height of 300 gives 200, and a height of 301 gives 200.67, which rounds to
    // 201.
    expect(length == std::nearbyint(double(m_run->heightAtClick) * 2 / 3),
           QStringLiteral("the path length %1 is not two thirds of the height %2 at the click")
               .arg(length)
               .arg(double(m_run->heightAtClick)));
    const QJsonObject line1 = control(after, "Form1.Line1");
    // Line1 runs from the centre to (cx − length, cy + length), that is, 45° down and to the left
    // on the screen.
    expect(single(line1[u"x1"]) == float(cx) && single(line1[u"y1"]) == float(cy) &&
               single(line1[u"x2"]) == float(cx - length) && single(line1[u"y2"]) == float(cy + length),
           QStringLiteral("Line1 does not run from the centre down and to the left by the path length"));

    const double total = var(after, "CIKL").toDouble();
    const double dx = var(after, "DX").toDouble(), dy = var(after, "DY").toDouble();
    // Compared exactly. For example, DLINA 200 with CIKL 90 must give 200 / 90 in both DX and DY.
    expect(dx == length / total && dy == length / total, QStringLiteral("DX or DY is not DLINA / CIKL"));
    const long n = long(std::floor(total)); // the last step
    expect(var(after, "I").toDouble() == double(std::max(n, 1L) + 1),
           QStringLiteral("the step counter does not stand beyond the last step"));

    // The dampers' positions: the disk centres of steps 2, 90, 180, 270 and 360
    // where the run got to them, unset where it did not.
    double x = cx, y = cy;
    const struct {
        long step;
        const char *x, *y;
    } stored[] = {{2, "zagluska_x0", "zagluska_y0"},
                  {90, "zagluska_x90", "zagluska_y90"},
                  {180, "zagluska_x180", "zagluska_y180"},
                  {270, "zagluska_x270", "zagluska_y270"},
                  {360, "zagluska_x360", "zagluska_y360"}};
    // k counts the steps already applied to x and y, and carries over between entries. Step 2 is
    // one move from the centre, and step 90 is 89 moves. The moves stop at n, and the same sums
    // are compared exactly with the stored values.
    long k = 1;
    for (const auto &s : stored) {
        for (; k < s.step && k < n; ++k)
            x -= dx, y += dy;
        const QJsonValue zx = var(after, s.x), zy = var(after, s.y);
        if (s.step <= n)
            expect(zx.toDouble() == x && zy.toDouble() == y && !zx.isNull() && !zy.isNull(),
                   QStringLiteral("the damper position of step %1 is not that step's centre").arg(s.step));
        else
            expect(zx.isNull() && zy.isNull(), QStringLiteral("step %1 was not reached but has a damper position").arg(s.step));
    }

    ++m_tally.runsChecked;
    // A clear during the run wiped part of its drawing, so only its variables are checked.
    if (!m_run->cleared) {
        ++m_tally.drawingsChecked;
        checkRunDrawing(after, cx, cy, dx, dy, n);
    }
}

// Walks the run's drawing operation by operation: the start radius, for each
// step its label and rings, its turned diameter and, for totals up to 90, the
// two edge traces, then the final ring on the last step drawn.
void StormChecker::checkRunDrawing(const QJsonObject &after, double cx, double cy, double dx, double dy, long n)
{
    const QJsonArray ops = after[u"ops"].toArray();
    const double r = single(var(after, "RADIUS"));
    const double width = single(control(after, "Form1.Shape1")[u"width"]);
    // The edge traces are drawn only for totals up to 90.
    const bool edges = var(after, "CIKL").toDouble() <= 90;
    // Operations before firstOp belong to earlier runs and are skipped.
    qsizetype at = m_run->firstOp;
    // Takes the next operation only if it has the expected kind. Otherwise it records the failure
    // and returns an empty object without moving on.
    auto op = [&](const char *kind) -> QJsonObject {
        if (at >= ops.size() || ops[at][u"op"].toString() != QLatin1String(kind)) {
            expect(false, QStringLiteral("drawing operation %1 of the run is not a %2").arg(at).arg(QLatin1String(kind)));
            return {};
        }
        return ops[at++].toObject();
    };
    auto start = [](const QJsonObject &o) { return Point{single(o[u"x1"]), single(o[u"y1"])}; };
    auto end = [](const QJsonObject &o) { return Point{single(o[u"x2"]), single(o[u"y2"])}; };
    auto centre = [](const QJsonObject &o) { return Point{single(o[u"x"]), single(o[u"y"])}; };
    // Each ring must be a red circle of the disk's radius, centred on the given point.
    auto ring = [&](Point where, const QString &which) {
        const QJsonObject c = op("circle");
        expect(centre(c) == where && single(c[u"r"]) == float(r) && c[u"color"].toDouble() == Red,
               QStringLiteral("%1 is not a red ring of the disk at %2").arg(which, text(where)));
    };

    // The start radius goes straight up by half of Shape1's width.
    const QJsonObject startRadius = op("line");
    expect(start(startRadius) == Point{float(cx), float(cy)} && end(startRadius) == Point{float(cx), float(cy - width / 2)} &&
               startRadius[u"color"].toDouble() == StartRadiusRed,
           QStringLiteral("the start radius does not point straight up from the centre"));

    double x = cx, y = cy;
    // The first step's edge traces start from the ends of this vertical diameter.
    Point firstEnd{float(cx), float(cy - r)}, secondEnd{float(cx), float(cy + r)}; // the vertical start diameter
    // Step 1 is the start position, so the drawn steps run from 2 to n.
    for (long k = 2; k <= n && !m_failure; ++k) {
        x -= dx, y += dy;
        const Point here{float(x), float(y)};
        const QString step = QStringLiteral("step %1").arg(k);
        if (isQuarterTurn(k)) {
            const QJsonObject point = op("pset"), label = op("print");
            // The label sits 1.3 radii right of the step's centre and reads the step number. For
            // example, step 180 puts "180" at (x + 1.3r, y).
            expect(centre(point) == Point{float(x + r * 1.3), float(y)} && centre(label) == centre(point) &&
                       label[u"text"].toString() == QString::number(k),
                   QStringLiteral("the label of %1 is wrong or misplaced").arg(step));
            ring(here, step);
        }
        for (int extra = extraRings(k); extra > 0; --extra)
            ring(here, step);

        // The diameter turned k - 1 steps from straight up, counter-clockwise on
        // the screen, each quarter starting exactly on its quarter direction.
        const long quarter = (k - 1) / 90; // steps 2-90, 91-180, 181-270, 271-360
        // Each quarter starts on an exact multiple of π/2, and the steps within it use StepAngle.
        // For example, k = 90 gives 89 × 3.14 / 180 ≈ 88.95°, while k = 91 gives exactly 90°.
        const double phi = quarter * M_PI / 2 + double(k - 1 - 90 * quarter) * StepAngle;
        const QJsonObject first = op("line"), second = op("line");
        expect(start(first) == here && start(second) == here && first[u"color"].isNull() && second[u"color"].isNull(),
               QStringLiteral("the diameter of %1 does not start at its centre %2").arg(step, text(here)));
        // At phi = 0 the first end is straight up, (x, y − r). As phi grows it swings left, that
        // is, counter-clockwise on the screen.
        expect(near(end(first), x - r * std::sin(phi), y - r * std::cos(phi)) &&
                   near(end(second), x + r * std::sin(phi), y + r * std::cos(phi)),
               QStringLiteral("the diameter of %1 is not turned by %2 degrees").arg(step).arg(phi * 180 / M_PI));
        if (edges) {
            const QJsonObject edge1 = op("line"), edge2 = op("line");
            // Each trace joins an end of the previous diameter to the matching end of this one.
            expect(start(edge1) == firstEnd && end(edge1) == end(first) && start(edge2) == secondEnd &&
                       end(edge2) == end(second),
                   QStringLiteral("the edge traces of %1 do not join the ends of the diameter").arg(step));
        }
        firstEnd = end(first), secondEnd = end(second);
    }
    // With n below 2 no step was drawn, so the final ring sits on the disk centre itself.
    ring(n >= 2 ? Point{float(x), float(y)} : Point{float(cx), float(cy)}, QStringLiteral("the final ring"));
    // Any operations left after the walk are more than the run's steps call for.
    expect(at == ops.size(), QStringLiteral("the run drew %1 operations more than its steps call for").arg(ops.size() - at));
}

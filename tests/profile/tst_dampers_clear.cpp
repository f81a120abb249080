// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// The damper disks: their sizes at start, their places after " Дросселирование",
// and what "ОЧИСТИТЬ" changes and keeps.

#include "session.h"

#include <QtTest>

using reference::sameBits;

namespace {

constexpr double Height = 7560;

struct ShapeBox {
    float left, top, width, height;
    bool visible;
    bool operator==(const ShapeBox &) const = default;
};

ShapeBox box(const rt::Shape *s) { return {s->left(), s->top(), s->width(), s->height(), s->visible()}; }

} // namespace

class DampersClear : public QObject {
    Q_OBJECT
private slots:
    void sizesAtStart();
    void positionsAfterThrottling();
    void clearAfterRunAndThrottling();
    void clearDuringRun();
};

// The four small disks are fifths of Shape360 as laid out (1995 square), and
// Shape360 takes 0.9 of the profile disk; all hidden, throttling disabled.
void DampersClear::sizesAtStart()
{
    Session s;
    forms::main::Form1 &f = s.form();
    const rt::Shape *disks[5] = {f.Shape0, f.Shape90, f.Shape180, f.Shape270, f.Shape360};
    const float designLeft[5] = {0, 0, 0, 0, 240}, designTop[5] = {3720, 4080, 4440, 4800, 3720};
    for (int d = 0; d < 5; ++d) {
        const float size = reference::damperSize(d + 1);
        QVERIFY(sameBits(disks[d]->width(), size));
        QVERIFY(sameBits(disks[d]->height(), size));
        QCOMPARE(disks[d]->left(), designLeft[d]);
        QCOMPARE(disks[d]->top(), designTop[d]);
        QVERIFY(!disks[d]->visible());
    }
    QCOMPARE(f.Shape0->width(), 399.0f);
    QCOMPARE(f.Shape360->width(), 1795.5f);
    QVERIFY(!f.Command5->enabled());
    QVERIFY(f.Command1->enabled());
    QVERIFY(!s.click("Command5"));
}

// Each disk's centre stands on the stored position of its step; the tops and
// lefts are 32-bit floats of the position less half the size. A second click
// changes nothing.
void DampersClear::positionsAfterThrottling()
{
    Session s;
    forms::main::Form1 &f = s.form();
    f.setOuterHeight(Height);
    s.runProfile(QStringLiteral("360"));
    const reference::Run m = reference::run(360, Height);
    QVERIFY(s.click("Command5"));
    const rt::Shape *disks[5] = {f.Shape0, f.Shape90, f.Shape180, f.Shape270, f.Shape360};
    const int steps[5] = {2, 90, 180, 270, 360};
    for (int d = 0; d < 5; ++d) {
        const double half = double(float(reference::damperSize(d + 1) / 2));
        QVERIFY(disks[d]->visible());
        QVERIFY(sameBits(disks[d]->left(), float(*m.posX[steps[d]] - half)));
        QVERIFY(sameBits(disks[d]->top(), float(*m.posY[steps[d]] - half)));
        QVERIFY(sameBits(disks[d]->width(), reference::damperSize(d + 1)));
    }
    ShapeBox first[5];
    for (int d = 0; d < 5; ++d)
        first[d] = box(disks[d]);
    QVERIFY(s.click("Command5"));
    for (int d = 0; d < 5; ++d)
        QVERIFY(box(disks[d]) == first[d]);
    QVERIFY(f.Command5->enabled());
    QVERIFY(!f.Command1->enabled());
}

// The clear erases the drawing and hides the disks, buttons back to Ready; the
// path line, the typed angle, the disks' sizes and places and every scene
// variable stay. A second clear changes nothing more.
void DampersClear::clearAfterRunAndThrottling()
{
    Session s;
    forms::main::Form1 &f = s.form();
    f.setOuterHeight(Height);
    s.runProfile(QStringLiteral("360"));
    QVERIFY(s.click("Command5"));
    rt::Shape *disks[5] = {f.Shape0, f.Shape90, f.Shape180, f.Shape270, f.Shape360};
    ShapeBox shown[5];
    for (int d = 0; d < 5; ++d)
        shown[d] = box(disks[d]);
    const float line[4] = {f.Line1->x1(), f.Line1->y1(), f.Line1->x2(), f.Line1->y2()};
    const forms::main::SceneVariables vars = f;

    for (int clear = 0; clear < 2; ++clear) {
        QVERIFY(s.click("Command2"));
        s.settle();
        QVERIFY(f.drawing().ops().empty());
        for (int d = 0; d < 5; ++d) {
            ShapeBox hidden = shown[d];
            hidden.visible = false;
            QVERIFY(box(disks[d]) == hidden);
        }
        QVERIFY(f.Command1->enabled());
        QVERIFY(!f.Command5->enabled());
        QVERIFY(f.isVisible());
        QCOMPARE(f.Text1->text(), QStringLiteral("360"));
        QVERIFY(f.Line1->x1() == line[0] && f.Line1->y1() == line[1] && f.Line1->x2() == line[2] &&
                f.Line1->y2() == line[3]);
        QVERIFY(f.Shape1->visible());
        const rt::Number *now[] = {&f.CENTER_X, &f.CENTER_Y, &f.DLINA_X, &f.CIKL, &f.DX, &f.DY, &f.I, &f.RADIUS,
                                   &f.zagluska_x0, &f.zagluska_y0, &f.zagluska_x360, &f.zagluska_y360};
        const rt::Number *then[] = {&vars.CENTER_X, &vars.CENTER_Y, &vars.DLINA_X, &vars.CIKL,
                                    &vars.DX,       &vars.DY,       &vars.I,       &vars.RADIUS,
                                    &vars.zagluska_x0, &vars.zagluska_y0, &vars.zagluska_x360, &vars.zagluska_y360};
        for (std::size_t n = 0; n < std::size(now); ++n)
            QVERIFY(now[n]->kind() == then[n]->kind() && sameBits(now[n]->value(), then[n]->value()));
        QCOMPARE(f.DLINA_Y, vars.DLINA_Y);
        QCOMPARE(f.SHAG, vars.SHAG);
    }
    QVERIFY(!s.click("Command5"));
}

// A clear in the middle of a run erases what it drew so far; the run draws its
// remaining steps on the cleared window and finishes as usual.
void DampersClear::clearDuringRun()
{
    Session s;
    forms::main::Form1 &f = s.form();
    f.setOuterHeight(Height);
    s.type(QStringLiteral("120"));
    QVERIFY(s.click("Command1"));
    s.steps(40); // steps 2 to 41
    QVERIFY(f.runInProgress());
    QVERIFY(s.click("Command2"));
    QVERIFY(f.drawing().ops().empty());
    QVERIFY(f.Command1->enabled());
    s.finish();

    const reference::Run m = reference::run(120, Height);
    std::vector<reference::Op> rest;
    for (const reference::Op &op : m.ops)
        if (op.step > 41 || (op.step == 1 && &op == &m.ops.back()))
            rest.push_back(op);
    compareOps(f.drawing().ops(), rest);
    QVERIFY(f.Command5->enabled());
    QVERIFY(f.Command1->enabled());
    QVERIFY(sameNumber(f.zagluska_x90, m.damperX[1]));
}

QTEST_MAIN(DampersClear)
#include "tst_dampers_clear.moc"

// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// The profile run driven by real clicks, its drawing compared op by op and bit
// for bit with the reference model, and its scene variables after the run.

#include "session.h"

#include <QtTest>
#include <map>

using reference::sameBits;

namespace {

constexpr double Height = 7560; // outer height in twips: a path of 5040

} // namespace

class ProfileRun : public QObject {
    Q_OBJECT
private slots:
    void wholeRun_data();
    void wholeRun();
    void directions_data();
    void directions();
    void rings_data();
    void rings();
    void edgeTracesStartFromTheVerticalDiameter();
    void edgeTracesOnlyForSmallTotals_data();
    void edgeTracesOnlyForSmallTotals();
};

void ProfileRun::wholeRun_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("total");
    QTest::newRow("360") << "360" << 360.0;
    QTest::newRow("90, edge traces") << "90" << 90.0;
    QTest::newRow("91, no edge traces") << "91" << 91.0;
    QTest::newRow("1, no step") << "1" << 1.0;
    QTest::newRow("1.5, no step") << "1.5" << 1.5;
    QTest::newRow("200") << "200" << 200.0;
    QTest::newRow("100.5") << "100.5" << 100.5;
    QTest::newRow("100.7") << "100.7" << 100.7;
    QTest::newRow("2.5") << "2.5" << 2.5;
    QTest::newRow("leading blanks, trailing text") << "  45abc" << 45.0;
}

// Every line, circle, point and text of the run, in order, and every scene
// variable afterwards, unset ones included.
void ProfileRun::wholeRun()
{
    QFETCH(QString, text);
    QFETCH(double, total);
    Session s;
    s.form().setOuterHeight(Height);
    s.runProfile(text);
    if (QTest::currentTestFailed())
        return;
    const reference::Run m = reference::run(total, Height);

    compareOps(s.form().drawing().ops(), m.ops);
    if (QTest::currentTestFailed())
        return;

    const forms::main::Form1 &f = s.form();
    QVERIFY(sameBits(f.Line1->x1(), m.line1[0]) && sameBits(f.Line1->y1(), m.line1[1]));
    QVERIFY(sameBits(f.Line1->x2(), m.line1[2]) && sameBits(f.Line1->y2(), m.line1[3]));

    QVERIFY(f.CENTER_X.kind() == rt::Number::Kind::Single && sameNumber(f.CENTER_X, double(m.centerX)));
    QVERIFY(f.CENTER_Y.kind() == rt::Number::Kind::Single && sameNumber(f.CENTER_Y, double(m.centerY)));
    QVERIFY(f.RADIUS.kind() == rt::Number::Kind::Single && sameNumber(f.RADIUS, double(m.radius)));
    QVERIFY(sameNumber(f.DLINA_X, m.L));
    QCOMPARE(double(f.DLINA_Y), m.L);
    QVERIFY(sameNumber(f.CIKL, total));
    QVERIFY(sameNumber(f.DX, m.dx));
    QVERIFY(sameNumber(f.DY, m.dy));
    QVERIFY(sameNumber(f.I, m.lastI));
    QCOMPARE(int(f.SHAG), 1);
    const rt::Number *xs[5] = {&f.zagluska_x0, &f.zagluska_x90, &f.zagluska_x180, &f.zagluska_x270,
                               &f.zagluska_x360};
    const rt::Number *ys[5] = {&f.zagluska_y0, &f.zagluska_y90, &f.zagluska_y180, &f.zagluska_y270,
                               &f.zagluska_y360};
    for (int d = 0; d < 5; ++d) {
        QVERIFY2(sameNumber(*xs[d], m.damperX[d]), qPrintable(QStringLiteral("damper %1 x").arg(d)));
        QVERIFY2(sameNumber(*ys[d], m.damperY[d]), qPrintable(QStringLiteral("damper %1 y").arg(d)));
    }

    QVERIFY(!f.Command1->enabled());
    QVERIFY(f.Command5->enabled());
    QVERIFY(s.host.messages.empty());
    QVERIFY(s.host.ended.empty());
}

void ProfileRun::directions_data()
{
    QTest::addColumn<int>("step");
    QTest::newRow("step 2: turned one step from straight up") << 2;
    QTest::newRow("step 91: horizontal, first end left") << 91;
    QTest::newRow("step 181: vertical, first end down") << 181;
    QTest::newRow("step 271: horizontal, first end right") << 271;
}

// The first end of the diameter starts straight up and turns counter-clockwise;
// each quarter starts on the exact next direction.
void ProfileRun::directions()
{
    QFETCH(int, step);
    Session s;
    s.form().setOuterHeight(Height);
    s.runProfile(QStringLiteral("360"));
    const reference::Run m = reference::run(360, Height);
    const auto &ops = s.form().drawing().ops();
    QCOMPARE(ops.size(), m.ops.size());

    std::size_t first = 0;
    while (first < m.ops.size() && !(m.ops[first].step == step && m.ops[first].role == reference::Op::FirstEnd))
        ++first;
    QVERIFY(first + 1 < ops.size());
    const rt::DrawOp &a = ops[first], &b = ops[first + 1];
    const double x = *m.posX[step], y = *m.posY[step], R = m.radius;
    const float fx = float(x), fy = float(y);
    QVERIFY(sameBits(a.x1, fx) && sameBits(a.y1, fy) && sameBits(b.x1, fx) && sameBits(b.y1, fy));
    switch (step) {
    case 2: {
        const double t = 3.14 / 180;
        QVERIFY(sameBits(a.x2, float(x - R * std::sin(t))) && sameBits(a.y2, float(y - R * std::cos(t))));
        QVERIFY(a.x2 < fx && a.y2 < fy);
        QVERIFY(sameBits(b.x2, float(x + R * std::sin(t))) && sameBits(b.y2, float(y + R * std::cos(t))));
        break;
    }
    case 91:
        QVERIFY(sameBits(a.x2, float(x - R)) && sameBits(a.y2, fy));
        QVERIFY(sameBits(b.x2, float(x + R)) && sameBits(b.y2, fy));
        break;
    case 181:
        QVERIFY(sameBits(a.x2, fx) && sameBits(a.y2, float(y + R)));
        QVERIFY(sameBits(b.x2, fx) && sameBits(b.y2, float(y - R)));
        break;
    case 271:
        QVERIFY(sameBits(a.x2, float(x + R)) && sameBits(a.y2, fy));
        QVERIFY(sameBits(b.x2, float(x - R)) && sameBits(b.y2, fy));
        break;
    }
}

void ProfileRun::rings_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<QList<int>>("ringed"); // steps ringed in red, once per ring
    auto span = [](int from, int to) {
        QList<int> steps;
        for (int i = from; i <= to; ++i)
            steps << i;
        return steps;
    };
    // Quarter turns 90..360, ring runs 3-9, 91-99, 181-189, 341-360, 360 twice
    // (quarter turn and ring run), and the final ring on the last step.
    QTest::newRow("360") << 360.0
                         << span(3, 9) + span(90, 99) + span(180, 189) + QList<int>{270} + span(341, 360) +
                                QList<int>{360, 360};
    QTest::newRow("200") << 200.0 << span(3, 9) + span(90, 99) + span(180, 189) + QList<int>{200};
    QTest::newRow("90") << 90.0 << span(3, 9) + QList<int>{90, 90};
    QTest::newRow("5") << 5.0 << span(3, 5) + QList<int>{5};
    QTest::newRow("1: the start disk") << 1.0 << QList<int>{1};
}

// Which steps the red rings circle, read back from the circle centres drawn.
void ProfileRun::rings()
{
    QFETCH(double, total);
    QFETCH(QList<int>, ringed);
    Session s;
    s.form().setOuterHeight(Height);
    s.runProfile(QString::number(total));
    const reference::Run m = reference::run(total, Height);

    std::map<std::pair<float, float>, int> stepAt;
    for (int i = 1; i <= 360 && m.posX[i]; ++i)
        stepAt[{float(*m.posX[i]), float(*m.posY[i])}] = i;
    QList<int> actual;
    for (const rt::DrawOp &op : s.form().drawing().ops()) {
        if (op.kind != rt::DrawOp::Kind::Circle)
            continue;
        QCOMPARE(op.color, std::optional<rt::Color>(reference::Red));
        QVERIFY(sameBits(op.r, float(997.5)));
        const auto found = stepAt.find({op.x1, op.y1});
        QVERIFY2(found != stepAt.end(), "a ring off every step's centre");
        actual << found->second;
    }
    std::sort(actual.begin(), actual.end());
    std::sort(ringed.begin(), ringed.end());
    QCOMPARE(actual, ringed);
}

// At step 2 the traces join the ends of the vertical start diameter, whose
// offsets were never computed, to the ends of step 2's diameter.
void ProfileRun::edgeTracesStartFromTheVerticalDiameter()
{
    Session s;
    s.form().setOuterHeight(Height);
    s.runProfile(QStringLiteral("90"));
    const auto &ops = s.form().drawing().ops();
    // Start radius, then step 2: two diameter lines and the two traces.
    QVERIFY(ops.size() > 5);
    const rt::DrawOp &upper = ops[3], &lower = ops[4];
    QVERIFY(upper.kind == rt::DrawOp::Kind::Line && lower.kind == rt::DrawOp::Kind::Line);
    // The disk's centre is (9637.5, 1237.5) and its radius 997.5.
    QCOMPARE(upper.x1, 9637.5f);
    QCOMPARE(upper.y1, 240.0f);
    QCOMPARE(lower.x1, 9637.5f);
    QCOMPARE(lower.y1, 2235.0f);
    // ...to where the diameter's ends are now.
    QVERIFY(sameBits(upper.x2, ops[1].x2) && sameBits(upper.y2, ops[1].y2));
    QVERIFY(sameBits(lower.x2, ops[2].x2) && sameBits(lower.y2, ops[2].y2));
    // Step 3 goes on from step 2's ends.
    QVERIFY(sameBits(ops[8].x1, ops[1].x2) && sameBits(ops[8].y1, ops[1].y2));
    QVERIFY(sameBits(ops[9].x1, ops[2].x2) && sameBits(ops[9].y1, ops[2].y2));
}

void ProfileRun::edgeTracesOnlyForSmallTotals_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<int>("linesPerStep");
    QTest::newRow("90") << 90.0 << 4;
    QTest::newRow("89.5") << 89.5 << 4;
    QTest::newRow("90.5") << 90.5 << 2;
    QTest::newRow("91") << 91.0 << 2;
}

// The limit tests the total, not the step: 91 has no traces at steps 2 to 90.
void ProfileRun::edgeTracesOnlyForSmallTotals()
{
    QFETCH(double, total);
    QFETCH(int, linesPerStep);
    Session s;
    s.form().setOuterHeight(Height);
    s.runProfile(QString::number(total));
    const auto &ops = s.form().drawing().ops();
    const int lines = int(std::count_if(ops.begin(), ops.end(),
                                        [](const rt::DrawOp &op) { return op.kind == rt::DrawOp::Kind::Line; }));
    const int steps = int(std::floor(total)) - 1;
    QCOMPARE(lines, 1 + steps * linesPerStep);
}

QTEST_MAIN(ProfileRun)
#include "tst_profile_run.moc"

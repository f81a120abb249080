// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// The sound behaviour where a careless run would crash or draw in the wrong
// place: the total's range check, the final ring, the dampers a short run never
// reached, and a run started while another is still pausing.

#include "session.h"

#include <QtTest>

using reference::sameBits;

namespace {

constexpr double Height = 7560;

// Every scene variable with its kind, and the path line, to see that nothing changed.
QStringList snapshot(forms::main::Form1 &f)
{
    QStringList s;
    for (const rt::Number *n : {&f.CENTER_X, &f.CENTER_Y, &f.DLINA_X, &f.CIKL, &f.DX, &f.DY, &f.I, &f.RADIUS,
                                &f.zagluska_x360, &f.zagluska_y360, &f.zagluska_x0, &f.zagluska_y0, &f.zagluska_x90,
                                &f.zagluska_y90, &f.zagluska_x180, &f.zagluska_y180, &f.zagluska_x270,
                                &f.zagluska_y270})
        s << QStringLiteral("%1:%2").arg(int(n->kind())).arg(n->value(), 0, 'g', 17);
    s << QString::number(f.DLINA_Y) << QString::number(f.SHAG);
    s << QStringLiteral("line %1 %2 %3 %4").arg(f.Line1->x1()).arg(f.Line1->y1()).arg(f.Line1->x2()).arg(f.Line1->y2());
    return s;
}

} // namespace

class ProfileFaults : public QObject {
    Q_OBJECT
private slots:
    void invalidTotal_data();
    void invalidTotal();
    void invalidTotalBeforeAnyRun();
    void finalRing_data();
    void finalRing();
    void onlyReachedDampersShown_data();
    void onlyReachedDampersShown();
    void newRunSupersedesRunInProgress();
};

void ProfileFaults::invalidTotal_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << "0";
    QTest::newRow("abc") << "abc";
    QTest::newRow("-10") << "-10";
    QTest::newRow("361") << "361";
    QTest::newRow("1e9") << "1e9";
    QTest::newRow("empty") << "";
    QTest::newRow("0.5") << "0.5";
    QTest::newRow("360.5") << "360.5";
}

// A total outside 1 to 360 only warns; the focus goes back to the box with its
// text selected. Tried after a run and a clear, with the window resized, so a
// set-up that slipped through would move the path line.
void ProfileFaults::invalidTotal()
{
    QFETCH(QString, text);
    Session s;
    forms::main::Form1 &f = s.form();
    f.setOuterHeight(Height);
    s.runProfile(QStringLiteral("3"));
    QVERIFY(s.click("Command2"));
    f.setOuterHeight(9000);
    const QStringList before = snapshot(f);

    s.type(text);
    f.Command2->widget()->setFocus();
    QVERIFY(s.click("Command1"));
    s.settle();

    QCOMPARE(int(s.host.messages.size()), 1);
    QCOMPARE(s.host.messages[0].title, QStringLiteral("изменяем угол поворота"));
    QCOMPARE(s.host.messages[0].text, QStringLiteral("Укажите угол поворота от 1 до 360 градусов."));
    QVERIFY(s.host.ended.empty());
    QVERIFY(!f.runInProgress());
    QVERIFY(f.drawing().ops().empty());
    QCOMPARE(snapshot(f), before);
    QVERIFY(f.Command1->enabled());
    QVERIFY(!f.Command5->enabled());
    QCOMPARE(f.Text1->text(), text);
    QCOMPARE(f.focusWidget(), static_cast<QWidget *>(f.Text1->widget()));
    QCOMPARE(f.Text1->widget()->selectedText(), text);
}

void ProfileFaults::invalidTotalBeforeAnyRun()
{
    Session s;
    forms::main::Form1 &f = s.form();
    s.type(QStringLiteral("0"));
    QVERIFY(s.click("Command1"));
    QCOMPARE(int(s.host.messages.size()), 1);
    QVERIFY(f.drawing().ops().empty());
    QVERIFY(!f.CENTER_X.isSet() && !f.CIKL.isSet() && !f.DX.isSet() && !f.I.isSet());
    QCOMPARE(f.DLINA_Y, std::int64_t(0));
    QCOMPARE(int(f.SHAG), 0);
    // The path line keeps its design place.
    QCOMPARE(f.Line1->x1(), 11520.0f);
    QCOMPARE(f.Line1->y1(), 1440.0f);
    QCOMPARE(f.Line1->x2(), 6840.0f);
    QCOMPARE(f.Line1->y2(), 6120.0f);
    // A valid total afterwards runs as usual.
    s.runProfile(QStringLiteral("5"));
    QVERIFY(f.Command5->enabled());
}

void ProfileFaults::finalRing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lastStep"); // 1: the start disk
    QTest::newRow("100.5") << "100.5" << 100;
    QTest::newRow("100.7") << "100.7" << 100;
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("1.9") << "1.9" << 1;
    QTest::newRow("2.5") << "2.5" << 2;
    QTest::newRow("359.6") << "359.6" << 359;
    QTest::newRow("360") << "360" << 360;
}

// The final ring circles the last step drawn, never the window's corner.
void ProfileFaults::finalRing()
{
    QFETCH(QString, text);
    QFETCH(int, lastStep);
    Session s;
    s.form().setOuterHeight(Height);
    s.runProfile(text);
    const reference::Run m = reference::run(text.toDouble(), Height);
    const auto &ops = s.form().drawing().ops();
    QVERIFY(!ops.empty());
    const rt::DrawOp &ring = ops.back();
    QVERIFY(ring.kind == rt::DrawOp::Kind::Circle);
    QCOMPARE(ring.color, std::optional<rt::Color>(reference::Red));
    QVERIFY(sameBits(ring.r, float(997.5)));
    QVERIFY(sameBits(ring.x1, float(*m.posX[lastStep])));
    QVERIFY(sameBits(ring.y1, float(*m.posY[lastStep])));
    QVERIFY(ring.x1 > 1000 && ring.y1 > 1000);
    if (lastStep == 1) {
        QCOMPARE(ring.x1, 9637.5f);
        QCOMPARE(ring.y1, 1237.5f);
    }
}

void ProfileFaults::onlyReachedDampersShown_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("reached"); // how many of steps 2, 90, 180, 270, 360
    QTest::newRow("100") << "100" << 2;
    QTest::newRow("1") << "1" << 0;
    QTest::newRow("2") << "2" << 1;
    QTest::newRow("89.9") << "89.9" << 1;
    QTest::newRow("270") << "270" << 4;
    QTest::newRow("360") << "360" << 5;
}

// " Дросселирование" shows the dampers whose step the run reached, centred on
// it; the others stay hidden where they were.
void ProfileFaults::onlyReachedDampersShown()
{
    QFETCH(QString, text);
    QFETCH(int, reached);
    Session s;
    forms::main::Form1 &f = s.form();
    f.setOuterHeight(Height);
    rt::Shape *disks[5] = {f.Shape0, f.Shape90, f.Shape180, f.Shape270, f.Shape360};
    float leftBefore[5], topBefore[5];
    for (int d = 0; d < 5; ++d)
        leftBefore[d] = disks[d]->left(), topBefore[d] = disks[d]->top();
    s.runProfile(text);
    const reference::Run m = reference::run(text.toDouble(), Height);
    QVERIFY(s.click("Command5"));
    for (int d = 0; d < 5; ++d) {
        const QByteArray which = "damper " + QByteArray::number(d);
        QCOMPARE(disks[d]->visible(), d < reached);
        if (d < reached) {
            const double half = double(disks[d]->height() / 2);
            QVERIFY2(sameBits(disks[d]->top(), float(*m.damperY[d] - half)), which.constData());
            QVERIFY2(sameBits(disks[d]->left(), float(*m.damperX[d] - double(disks[d]->width() / 2))),
                     which.constData());
        } else {
            QVERIFY2(disks[d]->left() == leftBefore[d] && disks[d]->top() == topBefore[d], which.constData());
        }
    }
}

// "ОЧИСТИТЬ" during a long run, then "ПРОФИЛЬ" with a short total: the short
// run draws and stores as usual; the long one draws nothing more, stores no
// positions and changes no button, however long the program then waits.
void ProfileFaults::newRunSupersedesRunInProgress()
{
    Session s;
    forms::main::Form1 &f = s.form();
    f.setOuterHeight(Height);
    s.type(QStringLiteral("360"));
    QVERIFY(s.click("Command1"));
    s.steps(50);
    QVERIFY(f.runInProgress());
    QVERIFY(s.click("Command2"));
    f.setOuterHeight(9000);
    s.type(QStringLiteral("20"));
    QVERIFY(s.click("Command1"));
    s.finish();
    if (QTest::currentTestFailed())
        return;

    compareOps(f.drawing().ops(), reference::run(20, 9000).ops);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(f.Command5->enabled());
    QVERIFY(!f.Command1->enabled());
    QVERIFY(sameNumber(f.CIKL, 20.0));
    QVERIFY(!f.zagluska_x90.isSet());

    // Cleared again, the window must stay empty and the buttons Ready.
    QVERIFY(s.click("Command2"));
    s.settle(400);
    QVERIFY(f.drawing().ops().empty());
    QVERIFY(f.Command1->enabled());
    QVERIFY(!f.Command5->enabled());
    QVERIFY(!f.zagluska_x90.isSet() && !f.zagluska_x360.isSet());
    QVERIFY(sameNumber(f.I, 21.0));
    QVERIFY(!f.runInProgress());
    QVERIFY(s.host.ended.empty());
}

QTEST_MAIN(ProfileFaults)
#include "tst_profile_faults.moc"

// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// The main window's background: a coloured side view of the installation,
// from the furnace on the left to the cyclone on the right. Seven numbered
// leaders name the parts; there is no other lettering.

#include "drawings.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr int width = 393;
constexpr int height = 285;
constexpr double groundY = 236;

const QColor outline(0x2b, 0x2b, 0x2b);

// The drum lies along x; a point at depth z (towards the viewer) is shifted
// right by this much of z, so circular sections show as narrow ellipses.
constexpr double obliqueShift = 0.28;
constexpr double drumLeft = 100;
constexpr double drumRight = 232;
constexpr double drumY = 130;
constexpr double drumRadius = 24;
constexpr double cutLeft = 136;
constexpr double cutRight = 198;
constexpr std::array tyrePositions{118.0, 214.0};

QPointF drumPoint(double x, double radius, double angle)
{
    // angle 0 is the top of the section, pi/2 faces the viewer.
    const double up = radius * std::cos(angle);
    const double depth = radius * std::sin(angle);
    return {x + depth * obliqueShift, drumY - up};
}

// A pipe along a polyline: dark rim, body colour and a light stripe down the middle.
void drawDuct(QPainter &p, const QPolygonF &route, double bore, const QColor &colour)
{
    p.setBrush(Qt::NoBrush);
    auto stroke = [&](const QColor &c, double w) {
        p.setPen(QPen(c, w, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.drawPolyline(route);
    };
    stroke(colour.darker(190), bore);
    stroke(colour, bore - 2);
    stroke(colour.lighter(135), bore / 3);
}

void drawGround(QPainter &p)
{
    p.setPen(QPen(outline, 1.2));
    p.drawLine(QPointF(6, groundY), QPointF(387, groundY));
    p.setPen(QPen(QColor(0x9a, 0x9a, 0x9a), 0.8));
    for (double x = 140; x < 386; x += 6)
        p.drawLine(QPointF(x, groundY + 1), QPointF(x - 5, groundY + 6));
}

void drawFurnace(QPainter &p)
{
    const QRectF body(18, 116, 60, groundY - 116);
    QPainterPath shape;
    shape.moveTo(body.bottomLeft());
    shape.lineTo(body.left(), body.top() + 10);
    shape.quadTo(body.center().x(), body.top() - 12, body.right(), body.top() + 10);
    shape.lineTo(body.bottomRight());
    shape.closeSubpath();

    QLinearGradient brick(body.left(), 0, body.right(), 0);
    brick.setColorAt(0.0, QColor(0x8a, 0x34, 0x22));
    brick.setColorAt(0.45, QColor(0xc8, 0x62, 0x44));
    brick.setColorAt(1.0, QColor(0x74, 0x2a, 0x1a));
    p.setPen(QPen(outline, 1.2));
    p.setBrush(brick);
    p.drawPath(shape);

    // Courses of brick, clipped to the body.
    p.save();
    p.setClipPath(shape);
    p.setPen(QPen(QColor(255, 220, 200, 70), 0.7));
    for (double y = body.top() + 4; y < body.bottom(); y += 7) {
        p.drawLine(QPointF(body.left(), y), QPointF(body.right(), y));
        const double offset = int((y - body.top()) / 7) % 2 ? 0 : 7;
        for (double x = body.left() + offset; x < body.right(); x += 14)
            p.drawLine(QPointF(x, y), QPointF(x, y + 7));
    }
    p.restore();

    // Fire door with the glow of the flame behind it.
    const QRectF door(34, 176, 28, 22);
    QRadialGradient glow(door.center(), 16);
    glow.setColorAt(0.0, QColor(0xff, 0xf1, 0x8a));
    glow.setColorAt(0.5, QColor(0xff, 0x9a, 0x1e));
    glow.setColorAt(1.0, QColor(0xb8, 0x2a, 0x08));
    p.setPen(QPen(outline, 1.2));
    p.setBrush(glow);
    p.drawRoundedRect(door, 3, 3);

    // Burner entering from the left, with its gas pipe.
    QLinearGradient steel(0, 206, 0, 218);
    steel.setColorAt(0.0, QColor(0xd8, 0xdc, 0xe2));
    steel.setColorAt(1.0, QColor(0x6b, 0x72, 0x7c));
    p.setBrush(steel);
    p.drawRect(QRectF(6, 206, 14, 12));
    p.drawRect(QRectF(2, 203, 5, 18));
    p.setBrush(QColor(0x55, 0x5b, 0x63));
    p.drawRect(QRectF(10, 218, 4, groundY - 218));
    // The burner flame inside the door.
    QPainterPath flame;
    flame.moveTo(36, 192);
    flame.cubicTo(44, 184, 50, 190, 60, 186);
    flame.cubicTo(52, 194, 46, 196, 36, 196);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xff, 0xe0, 220));
    p.drawPath(flame);
}

void drawDrumShell(QPainter &p)
{
    QLinearGradient shell(0, drumY - drumRadius, 0, drumY + drumRadius);
    shell.setColorAt(0.0, QColor(0x8f, 0xa6, 0xbd));
    shell.setColorAt(0.3, QColor(0xe4, 0xec, 0xf4));
    shell.setColorAt(1.0, QColor(0x3d, 0x4f, 0x63));
    QPainterPath body;
    body.addRect(QRectF(drumLeft, drumY - drumRadius, drumRight - drumLeft, 2 * drumRadius));
    body.addEllipse(QPointF(drumLeft, drumY), drumRadius * obliqueShift, drumRadius);
    p.setPen(QPen(outline, 1.2));
    p.setBrush(shell);
    p.drawPath(body.simplified());
}

// Two pedestals under the drum, each carrying a roller for one of its tyres.
void drawDrumSupports(QPainter &p)
{
    for (double x : tyrePositions) {
        QLinearGradient pedestal(x - 10, 0, x + 10, 0);
        pedestal.setColorAt(0.0, QColor(0x5c, 0x63, 0x6b));
        pedestal.setColorAt(0.5, QColor(0x9c, 0xa4, 0xad));
        pedestal.setColorAt(1.0, QColor(0x4a, 0x50, 0x57));
        p.setPen(QPen(outline, 1.0));
        p.setBrush(pedestal);
        QPolygonF stand({QPointF(x - 6, 164), QPointF(x + 6, 164), QPointF(x + 12, groundY),
                         QPointF(x - 12, groundY)});
        p.drawPolygon(stand);
        p.setBrush(QColor(0x33, 0x38, 0x3e));
        p.drawEllipse(QPointF(x, drumY + drumRadius + 6), 6, 6);
    }
}

// The tyres ride on the rollers; they are drawn over the shell.
void drawDrumTyres(QPainter &p)
{
    QLinearGradient tyre(0, drumY - drumRadius, 0, drumY + drumRadius);
    tyre.setColorAt(0.0, QColor(0x9a, 0xa3, 0xad));
    tyre.setColorAt(0.3, QColor(0xd0, 0xd6, 0xdc));
    tyre.setColorAt(1.0, QColor(0x3a, 0x40, 0x47));
    p.setPen(QPen(outline, 1.0));
    p.setBrush(tyre);
    for (double x : tyrePositions)
        p.drawRoundedRect(QRectF(x - 4, drumY - drumRadius - 2.5, 8, 2 * drumRadius + 5), 2, 2);
}

// The near half of the shell's section at x, from its top round to its bottom.
QPainterPath nearHalfSection(double x)
{
    constexpr int steps = 24;
    QPainterPath arc;
    arc.moveTo(drumPoint(x, drumRadius, 0));
    for (int i = 1; i <= steps; ++i)
        arc.lineTo(drumPoint(x, drumRadius, std::numbers::pi * i / steps));
    return arc;
}

// The cut-away window: the near half of the shell between two sections is
// removed, showing the back of the shell and the helical insert.
QPainterPath cutAwayOpening()
{
    QPainterPath opening = nearHalfSection(cutLeft);
    opening.connectPath(nearHalfSection(cutRight).toReversed());
    opening.closeSubpath();
    return opening;
}

// The insert is a helical strip lying against the inside of the shell. It is
// cut into short facets; the back half of every turn is drawn first, darker,
// and the front half over it, shaded by how much it faces the light.
void drawHelicalInsert(QPainter &p)
{
    constexpr double radius = drumRadius - 4;
    constexpr double pitch = 15;
    constexpr double stripWidth = 5.5;
    constexpr double start = cutLeft - 20;
    constexpr double end = cutRight + 20;
    constexpr int stepsPerTurn = 64;
    const double dAngle = 2 * std::numbers::pi / stepsPerTurn;
    const int steps = int((end - start) / pitch * stepsPerTurn);
    const QColor strip(0xf0, 0xa8, 0x2a);

    auto axial = [&](double angle) { return start + pitch * angle / (2 * std::numbers::pi); };
    auto drawHalf = [&](bool front) {
        for (int i = 0; i < steps; ++i) {
            const double a0 = i * dAngle;
            const double a1 = a0 + dAngle;
            const double mid = (a0 + a1) / 2;
            if ((std::sin(mid) >= 0) != front)
                continue;
            // Light comes from above and in front of the drum.
            const double facing = 0.6 * std::cos(mid) + 0.8 * std::abs(std::sin(mid));
            const double light = front ? 0.45 + 0.55 * std::max(0.0, facing)
                                       : 0.35 + 0.25 * std::max(0.0, -std::cos(mid));
            const QColor c = strip.darker(int(100 / light));
            const QPolygonF quad({drumPoint(axial(a0), radius, a0),
                                  drumPoint(axial(a1), radius, a1),
                                  drumPoint(axial(a1) + stripWidth, radius, a1),
                                  drumPoint(axial(a0) + stripWidth, radius, a0)});
            p.setPen(QPen(c, 0.8));
            p.setBrush(c);
            p.drawPolygon(quad);
        }
    };
    drawHalf(false);
    drawHalf(true);

    // Crisp edges along both sides of the front half of every turn.
    p.setPen(QPen(QColor(0x6e, 0x3a, 0x04), 0.9));
    p.setBrush(Qt::NoBrush);
    for (double side : {0.0, stripWidth}) {
        for (double turn = 0; turn * pitch < end - start; turn += 1) {
            QPainterPath edge;
            for (int i = 0; i <= stepsPerTurn / 2; ++i) {
                const double a = turn * 2 * std::numbers::pi + i * dAngle;
                const QPointF pt = drumPoint(axial(a) + side, radius, a);
                i == 0 ? edge.moveTo(pt) : edge.lineTo(pt);
            }
            p.drawPath(edge);
        }
    }
}

void drawCutAway(QPainter &p)
{
    const QPainterPath opening = cutAwayOpening();
    p.save();
    p.setClipPath(opening);
    QLinearGradient inside(0, drumY - drumRadius, 0, drumY + drumRadius);
    inside.setColorAt(0.0, QColor(0x26, 0x2e, 0x38));
    inside.setColorAt(0.5, QColor(0x4f, 0x5d, 0x6c));
    inside.setColorAt(1.0, QColor(0x1c, 0x22, 0x29));
    p.fillRect(QRectF(cutLeft - 10, drumY - drumRadius - 2, cutRight - cutLeft + 20,
                      2 * drumRadius + 4),
               inside);
    drawHelicalInsert(p);
    p.restore();

    // The cut edges of the shell plate.
    p.setBrush(Qt::NoBrush);
    for (double x : {cutLeft, cutRight}) {
        const QPainterPath rim = nearHalfSection(x);
        p.setPen(QPen(outline, 3.2));
        p.drawPath(rim);
        p.setPen(QPen(QColor(0xc9, 0xd3, 0xdd), 1.6));
        p.drawPath(rim);
    }
}

// The outlet chamber at the drum's discharge end, with a hopper below it.
void drawOutlet(QPainter &p)
{
    QLinearGradient steel(234, 0, 260, 0);
    steel.setColorAt(0.0, QColor(0xb6, 0xbe, 0xc6));
    steel.setColorAt(0.4, QColor(0xee, 0xf1, 0xf4));
    steel.setColorAt(1.0, QColor(0x73, 0x7c, 0x86));
    p.setPen(QPen(outline, 1.2));
    p.setBrush(steel);
    QPolygonF chamber({QPointF(232, 98), QPointF(260, 98), QPointF(260, 164), QPointF(252, 178),
                       QPointF(240, 178), QPointF(232, 164)});
    p.drawPolygon(chamber);
    // The drum's end ring where it enters the chamber.
    p.setBrush(QColor(0x5b, 0x6a, 0x7a));
    p.drawEllipse(QPointF(drumRight, drumY), drumRadius * obliqueShift + 1, drumRadius + 1);
}

void drawFan(QPainter &p, QPointF centre, double radius, const QColor &colour)
{
    // Spiral casing: a circle swelling into a tangential mouth at the top right.
    QPainterPath volute;
    volute.moveTo(centre + QPointF(radius, -radius * 1.05));
    volute.lineTo(centre + QPointF(radius, 0));
    volute.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 0, -270);
    volute.lineTo(centre + QPointF(0, -radius * 1.05));
    volute.closeSubpath();
    QRadialGradient body(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
    body.setColorAt(0.0, colour.lighter(150));
    body.setColorAt(1.0, colour.darker(150));
    p.setPen(QPen(outline, 1.1));
    p.setBrush(body);
    p.drawPath(volute);

    // Impeller blades around the eye.
    p.setPen(QPen(colour.darker(220), 1.0));
    for (int i = 0; i < 8; ++i) {
        const double a = i * std::numbers::pi / 4;
        const QPointF inner = centre + QPointF(std::cos(a), std::sin(a)) * radius * 0.3;
        const QPointF outer = centre + QPointF(std::cos(a + 0.5), std::sin(a + 0.5)) * radius * 0.75;
        p.drawLine(inner, outer);
    }
    p.setBrush(QColor(0x40, 0x40, 0x40));
    p.setPen(QPen(outline, 1.0));
    p.drawEllipse(centre, radius * 0.22, radius * 0.22);
}

void drawMainFan(QPainter &p)
{
    const QPointF centre(266, 206);
    // The hopper drops straight into the fan's eye.
    drawDuct(p, QPolygonF({QPointF(246, 176), QPointF(246, 198)}), 10,
             QColor(0x9c, 0xa6, 0xb0));
    // Foot of the fan.
    p.setPen(QPen(outline, 1.0));
    p.setBrush(QColor(0x5c, 0x63, 0x6b));
    p.drawPolygon(QPolygonF({QPointF(252, 218), QPointF(280, 218), QPointF(288, groundY),
                             QPointF(244, groundY)}));
    drawFan(p, centre, 17, QColor(0x2f, 0x9a, 0x55));
}

const QColor returnColour(0x4d, 0x8f, 0xc9);

// From the fan up, over the top and down into the furnace roof; a branch feeds the cyclone.
void drawReturnDuct(QPainter &p)
{
    drawDuct(p, QPolygonF({QPointF(311, 102), QPointF(288, 102)}), 9, returnColour);
    drawDuct(p,
             QPolygonF({QPointF(288, 190), QPointF(288, 36), QPointF(48, 36), QPointF(48, 110)}),
             12, returnColour);
}

void drawCyclone(QPainter &p)
{
    constexpr double cx = 356;
    constexpr double radius = 20;
    constexpr double top = 78;
    constexpr double shoulder = 126;
    constexpr double tip = 192;

    // Stand: two legs with a cross brace.
    p.setPen(QPen(QColor(0x45, 0x4b, 0x52), 3.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(cx - radius + 2, shoulder), QPointF(cx - radius - 6, groundY));
    p.drawLine(QPointF(cx + radius - 2, shoulder), QPointF(cx + radius + 6, groundY));
    p.setPen(QPen(QColor(0x45, 0x4b, 0x52), 1.4));
    p.drawLine(QPointF(cx - radius - 2, 170), QPointF(cx + radius + 2, 210));
    p.drawLine(QPointF(cx + radius + 2, 170), QPointF(cx - radius - 2, 210));

    QLinearGradient steel(cx - radius, 0, cx + radius, 0);
    steel.setColorAt(0.0, QColor(0x86, 0x90, 0x9b));
    steel.setColorAt(0.35, QColor(0xf2, 0xf4, 0xf7));
    steel.setColorAt(1.0, QColor(0x5a, 0x63, 0x6d));
    QPainterPath body;
    body.moveTo(cx - radius, top);
    body.lineTo(cx + radius, top);
    body.lineTo(cx + radius, shoulder);
    body.lineTo(cx + 5, tip);
    body.lineTo(cx - 5, tip);
    body.lineTo(cx - radius, shoulder);
    body.closeSubpath();
    p.setPen(QPen(outline, 1.2));
    p.setBrush(steel);
    p.drawPath(body);
    p.drawLine(QPointF(cx - radius, shoulder), QPointF(cx + radius, shoulder));
    // Dust outlet and bin under the cone.
    p.drawRect(QRectF(cx - 3, tip, 6, 10));
    p.setBrush(QColor(0x7d, 0x6a, 0x52));
    p.drawRect(QRectF(cx - 9, tip + 10, 18, 12));
    // Clean-gas pipe out of the top.
    p.setBrush(steel);
    p.drawRect(QRectF(cx - 6, top - 16, 12, 16));
    p.drawRect(QRectF(cx - 8, top - 19, 16, 4));
    // Tangential inlet fed by the small fan.
    drawDuct(p, QPolygonF({QPointF(324.5, 96), QPointF(324.5, 88), QPointF(cx - radius, 88)}), 8,
             returnColour);
    p.setPen(QPen(outline, 1.0));
    p.setBrush(returnColour.darker(130));
    p.drawRect(QRectF(cx - radius - 3, 82, 4, 12));
    drawFan(p, QPointF(320, 102), 9, QColor(0x2f, 0x9a, 0x55));
}

void drawNumber(QPainter &p, QPointF target, QPointF label, int number)
{
    p.setPen(QPen(Qt::black, 0.8));
    p.setBrush(Qt::black);
    p.drawLine(target, label);
    p.drawEllipse(target, 1.5, 1.5);
    QFont font("Liberation Sans");
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    const QRectF box(label.x() - 8, label.y() - 8, 16, 16);
    p.drawText(box.translated(0, label.y() > target.y() ? 7 : -7), Qt::AlignCenter,
               QString::number(number));
}

void drawLeaders(QPainter &p)
{
    drawNumber(p, QPointF(28, 150), QPointF(12, 104), 1);
    drawNumber(p, QPointF(88, 130), QPointF(84, 172), 2);
    drawNumber(p, QPointF(166, 112), QPointF(160, 72), 3);
    drawNumber(p, QPointF(250, 110), QPointF(262, 72), 4);
    drawNumber(p, QPointF(276, 220), QPointF(306, 224), 5);
    drawNumber(p, QPointF(180, 36), QPointF(188, 12), 6);
    drawNumber(p, QPointF(370, 150), QPointF(384, 170), 7);
}

} // namespace

QImage drawSchematic()
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawGround(p);
    drawReturnDuct(p);
    drawFurnace(p);
    drawDuct(p, QPolygonF({QPointF(76, 132), QPointF(drumLeft, 132)}), 14,
             QColor(0xd3, 0x2a, 0x1c));
    drawDrumSupports(p);
    drawDrumShell(p);
    drawDrumTyres(p);
    drawCutAway(p);
    drawOutlet(p);
    drawMainFan(p);
    drawCyclone(p);
    drawLeaders(p);
    p.end();
    return image;
}

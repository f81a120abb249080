// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// The scheme window's plant layout: workshops with their furnaces, the road,
// the railway, the gas-cleaning system in elevation with its dimensions, the
// smoke exhauster, the chimney and the office and store buildings.
//
// The window draws over this picture, so some places are fixed: the window's
// route lines end at the exhauster's centre and at the foot of the gas
// cleaning, its buttons stand over a blank strip on the right, another picture
// covers the top right corner and the bottom rows are cut off.

#include "drawings.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace {

constexpr int width = 817;
constexpr int height = 697;

// Where the window's route lines end.
const QPointF exhausterCentre(480, 616);
const QPointF cleaningFoot(312, 424);

const QColor ink(0x1a, 0x1a, 0x1a);
const QColor separatorBlue(0x1f, 0x5f, 0xc4);
const QColor collectorGreen(0x23, 0x8a, 0x3a);

// The fill of an upright body lit from the front left: shaded at both sides,
// brightest two fifths of the way across from `left` to `right`.
QLinearGradient litAcross(double left, double right, QColor leftSide, QColor lit, QColor rightSide)
{
    QLinearGradient fill(left, 0, right, 0);
    fill.setColorAt(0.0, leftSide);
    fill.setColorAt(0.4, lit);
    fill.setColorAt(1.0, rightSide);
    return fill;
}

QFont labelFont(int pixels, bool bold = false)
{
    QFont font("Liberation Sans");
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Text centred on a point, optionally turned to read upwards.
void drawLabel(QPainter &p, QPointF centre, const QString &text, const QFont &font,
               bool upwards = false)
{
    p.save();
    p.translate(centre);
    if (upwards)
        p.rotate(-90);
    p.setFont(font);
    p.setPen(ink);
    const QRectF box(-200, -20, 400, 40);
    p.drawText(box, Qt::AlignCenter, text);
    p.restore();
}

// The same, on a white patch so that it reads over hatching or track.
void drawLabelOnWhite(QPainter &p, QPointF centre, const QString &text, const QFont &font,
                      bool upwards = false)
{
    const QFontMetricsF metrics(font);
    QSizeF size(metrics.horizontalAdvance(text) + 8, metrics.height() + 2);
    if (upwards)
        size.transpose();
    p.fillRect(QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size), Qt::white);
    drawLabel(p, centre, text, font, upwards);
}

void hatch(QPainter &p, const QPainterPath &area, double spacing, const QColor &colour)
{
    const QRectF bounds = area.boundingRect();
    p.save();
    p.setClipPath(area);
    p.setPen(QPen(colour, 0.8));
    for (double x = bounds.left() - bounds.height(); x < bounds.right(); x += spacing)
        p.drawLine(QPointF(x, bounds.bottom()), QPointF(x + bounds.height(), bounds.top()));
    p.restore();
}

void drawArrowHead(QPainter &p, QPointF tip, QPointF from)
{
    const QLineF back(tip, from);
    const double length = 9;
    const double half = 2.6;
    const QPointF along = (from - tip) / back.length();
    const QPointF across(-along.y(), along.x());
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPolygon(QPolygonF({tip, tip + along * length + across * half,
                             tip + along * length - across * half}));
}

// A dimension line with arrows at both ends and its value beside it: above a
// horizontal line, to the left of a vertical one (reading upwards).
void drawDimension(QPainter &p, QPointF a, QPointF b, const QString &value)
{
    p.setPen(QPen(ink, 0.9));
    p.drawLine(a, b);
    drawArrowHead(p, a, b);
    drawArrowHead(p, b, a);
    const QPointF middle = (a + b) / 2;
    const bool vertical = std::abs(a.x() - b.x()) < std::abs(a.y() - b.y());
    const QFont font = labelFont(12);
    drawLabelOnWhite(p, vertical ? middle - QPointF(9, 0) : middle - QPointF(0, 9), value, font,
                     vertical);
}

void drawExtension(QPainter &p, QPointF from, QPointF to)
{
    p.setPen(QPen(ink, 0.7));
    p.drawLine(from, to);
}

// A leader from a label to the part it names, ending in a dot.
void drawLeader(QPainter &p, QPointF part, QPointF shelfStart, double shelfLength)
{
    p.setPen(QPen(ink, 0.9));
    p.drawLine(part, shelfStart);
    p.drawLine(shelfStart, shelfStart + QPointF(shelfLength, 0));
    p.setBrush(ink);
    p.drawEllipse(part, 1.8, 1.8);
}

// A duct seen from above: two walls with white between them.
void drawDuct(QPainter &p, const QPolygonF &route, double bore, const QColor &wall = ink)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(wall, bore + 2.4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPolyline(route);
    p.setPen(QPen(Qt::white, bore, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPolyline(route);
}

void drawWorkshop(QPainter &p, const QRectF &hall, const QString &name, const QRectF &furnace)
{
    // Walls drawn thick, with a grid of building columns inside.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 3.0));
    p.drawRect(hall);
    p.setPen(QPen(ink, 0.7));
    p.drawRect(hall.adjusted(5, 5, -5, -5));
    p.setBrush(ink);
    for (double x = hall.left() + 30; x < hall.right() - 50; x += 40)
        for (double y : {hall.top() + 20, hall.bottom() - 20})
            p.drawRect(QRectF(x - 2.5, y - 2.5, 5, 5));

    drawLabel(p, QPointF(hall.left() + 58, hall.top() + 48), name, labelFont(15, true));

    QPainterPath body;
    body.addRect(furnace);
    p.setPen(QPen(ink, 1.6));
    p.setBrush(Qt::white);
    p.drawPath(body);
    hatch(p, body, 6, ink);
    drawLabelOnWhite(p, furnace.center() + QPointF(0, furnace.height() / 2 + 12), "Печь",
                     labelFont(13));
}

void drawRoad(QPainter &p)
{
    const QRectF road(198, -2, 36, height + 4);
    QPainterPath band;
    band.addRect(road);
    hatch(p, band, 9, QColor(0x80, 0x80, 0x80));
    p.setPen(QPen(ink, 1.6));
    p.drawLine(road.topLeft(), road.bottomLeft());
    p.drawLine(road.topRight(), road.bottomRight());
    drawLabelOnWhite(p, QPointF(road.center().x(), 560), "Дорога", labelFont(14, true), true);
}

void drawRailway(QPainter &p)
{
    constexpr double top = 458;
    constexpr double gauge = 10;
    p.setPen(QPen(ink, 1.0));
    for (double x = 0; x < width; x += 9)
        p.drawLine(QPointF(x, top - 4), QPointF(x, top + gauge + 4));
    p.setPen(QPen(ink, 2.0));
    p.drawLine(QPointF(0, top), QPointF(width, top));
    p.drawLine(QPointF(0, top + gauge), QPointF(width, top + gauge));
    drawLabelOnWhite(p, QPointF(104, top + 30), "Железная дорога", labelFont(14, true));
}

// Two furnaces' flues cross the road and rise in a collector to the separator's inlet.
void drawInletDuct(QPainter &p)
{
    drawDuct(p, QPolygonF({QPointF(176, 140), QPointF(262, 140)}), 10);
    drawDuct(p, QPolygonF({QPointF(176, 350), QPointF(262, 350), QPointF(262, 104),
                           QPointF(282, 104)}),
             10);
    drawLabel(p, QPointF(248, 250), "Газоход от печей", labelFont(12), true);
}

// The separator: a blue cylinder on a cone, its helical insert showing through.
void drawSeparator(QPainter &p)
{
    QPainterPath shell;
    shell.moveTo(282, 70);
    shell.lineTo(342, 70);
    shell.lineTo(342, 190);
    shell.lineTo(322, 214);
    shell.lineTo(302, 214);
    shell.lineTo(282, 190);
    shell.closeSubpath();
    const QLinearGradient fill =
        litAcross(282, 342, QColor(0xb8, 0xd3, 0xf3), QColor(0xee, 0xf5, 0xfd), QColor(0x9d, 0xbf, 0xea));
    p.setPen(QPen(separatorBlue, 2.0));
    p.setBrush(fill);
    p.drawPath(shell);
    p.drawLine(QPointF(282, 190), QPointF(342, 190));
    // Clean-gas branch on the roof.
    p.drawRect(QRectF(302, 58, 20, 12));

    // The insert's turns, seen as slanted lines with hidden halves dashed.
    for (double y = 84; y < 184; y += 16) {
        p.setPen(QPen(separatorBlue, 1.4));
        p.drawLine(QPointF(283, y), QPointF(341, y + 8));
        if (y + 16 < 184) {
            p.setPen(QPen(separatorBlue, 0.8, Qt::DashLine));
            p.drawLine(QPointF(341, y + 8), QPointF(283, y + 16));
        }
    }
    p.setPen(QPen(separatorBlue, 2.0));
    p.drawLine(QPointF(312, 70), QPointF(312, 190));
}

// Two cyclone dust collectors, green, whose cones meet at the foot where the
// blue outlet duct leaves.
void drawDustCollectors(QPainter &p)
{
    p.setPen(QPen(separatorBlue, 2.0));
    p.setBrush(QColor(0xd6, 0xe6, 0xfa));
    p.drawRect(QRectF(306, 214, 12, 18));
    p.drawRect(QRectF(272, 232, 80, 10));

    for (double cx : {290.0, 334.0}) {
        QPainterPath body;
        body.moveTo(cx - 16, 242);
        body.lineTo(cx + 16, 242);
        body.lineTo(cx + 16, 312);
        body.lineTo(cx + 3, 384);
        body.lineTo(cx - 3, 384);
        body.lineTo(cx - 16, 312);
        body.closeSubpath();
        const QLinearGradient fill = litAcross(cx - 16, cx + 16, QColor(0xbf, 0xe6, 0xc4),
                                               QColor(0xf1, 0xfa, 0xf2), QColor(0xa6, 0xd8, 0xad));
        p.setPen(QPen(collectorGreen, 2.0));
        p.setBrush(fill);
        p.drawPath(body);
        p.drawLine(QPointF(cx - 16, 312), QPointF(cx + 16, 312));
    }
    // Dust hopper gathering both cones down to the foot.
    QPolygonF hopper({QPointF(284, 384), QPointF(340, 384), QPointF(320, 412), QPointF(304, 412)});
    p.setBrush(QColor(0xbf, 0xe6, 0xc4));
    p.drawPolygon(hopper);
    // Legs of the support frame standing on the ground line.
    p.setPen(QPen(ink, 1.6));
    p.drawLine(QPointF(272, 242), QPointF(262, cleaningFoot.y()));
    p.drawLine(QPointF(352, 242), QPointF(362, cleaningFoot.y()));
    p.drawLine(QPointF(250, cleaningFoot.y()), QPointF(374, cleaningFoot.y()));
    // The outlet duct starts at the foot.
    p.setPen(QPen(separatorBlue, 2.0));
    p.setBrush(QColor(0xd6, 0xe6, 0xfa));
    p.drawRect(QRectF(cleaningFoot.x() - 7, 412, 14, cleaningFoot.y() - 412 + 8));
}

void drawCleaningDimensions(QPainter &p)
{
    drawExtension(p, QPointF(282, 68), QPointF(282, 44));
    drawExtension(p, QPointF(342, 68), QPointF(342, 44));
    drawDimension(p, QPointF(282, 50), QPointF(342, 50), "Ø3200");

    drawExtension(p, QPointF(324, 58), QPointF(384, 58));
    drawExtension(p, QPointF(366, cleaningFoot.y()), QPointF(384, cleaningFoot.y()));
    drawDimension(p, QPointF(380, 58), QPointF(380, cleaningFoot.y()), "H=18000");

    drawExtension(p, QPointF(324, 214), QPointF(362, 214));
    drawExtension(p, QPointF(344, 70), QPointF(362, 70));
    drawDimension(p, QPointF(358, 70), QPointF(358, 214), "6000");

    // The collectors' diameter on a leader.
    drawArrowHead(p, QPointF(350, 296), QPointF(372, 290));
    p.setPen(QPen(ink, 0.9));
    p.drawLine(QPointF(350, 296), QPointF(372, 290));
    p.drawLine(QPointF(372, 290), QPointF(420, 290));
    drawLabel(p, QPointF(401, 281), "Ø1600", labelFont(12));
}

void drawCleaningLabels(QPainter &p)
{
    drawLabel(p, QPointF(312, 22), "Газоочистка", labelFont(16, true));
    drawLeader(p, QPointF(334, 130), QPointF(392, 118), 76);
    drawLabel(p, QPointF(429, 108), "Сепаратор", labelFont(14));
    drawLeader(p, QPointF(340, 340), QPointF(398, 358), 102);
    drawLabel(p, QPointF(449, 348), "Пылеуловители", labelFont(14));
}

// The outlet duct falls from the foot, turns and runs to the exhauster, and
// on to the chimney.
void drawOutletDuct(QPainter &p)
{
    drawDuct(p, QPolygonF({QPointF(312, cleaningFoot.y() + 8), QPointF(312, 578),
                           QPointF(350, 616), QPointF(exhausterCentre.x() - 16, 616)}),
             10);
    drawDuct(p, QPolygonF({QPointF(exhausterCentre.x() + 14, 602), QPointF(628, 602)}), 10);
    drawLabelOnWhite(p, QPointF(290, 525), "Выходной газоход", labelFont(12), true);
}

void drawExhauster(QPainter &p)
{
    const QPointF c = exhausterCentre;
    // Motor beside the fan, on a common frame.
    p.setPen(QPen(ink, 1.2));
    p.setBrush(QColor(0x5a, 0x6b, 0x7d));
    p.drawRect(QRectF(c.x() - 10, c.y() + 18, 20, 26));
    p.setBrush(QColor(0x3d, 0x47, 0x52));
    p.drawRect(QRectF(c.x() - 3, c.y() + 12, 6, 8));

    QPainterPath volute;
    volute.moveTo(c + QPointF(22, -20));
    volute.lineTo(c + QPointF(22, 0));
    volute.arcTo(QRectF(c.x() - 20, c.y() - 20, 40, 40), 0, -270);
    volute.lineTo(c + QPointF(0, -20));
    volute.lineTo(c + QPointF(22, -20));
    volute.closeSubpath();
    QRadialGradient body(c - QPointF(7, 7), 30);
    body.setColorAt(0.0, QColor(0xff, 0x9a, 0x7a));
    body.setColorAt(1.0, QColor(0xb0, 0x1e, 0x12));
    p.setPen(QPen(QColor(0x70, 0x10, 0x08), 1.6));
    p.setBrush(body);
    p.drawPath(volute);
    p.setBrush(QColor(0xff, 0xd0, 0x40));
    p.drawEllipse(c, 6, 6);
    drawLabelOnWhite(p, c + QPointF(-2, 58), "Дымосос", labelFont(14, true));
}

void drawChimney(QPainter &p)
{
    constexpr double base = 672;
    constexpr double top = 518;
    QPolygonF stack({QPointF(626, base), QPointF(674, base), QPointF(662, top), QPointF(638, top)});
    p.setPen(QPen(ink, 1.8));
    p.setBrush(Qt::white);
    p.drawPolygon(stack);
    // Bands of the brickwork and the cap.
    p.setPen(QPen(ink, 0.8));
    for (double y = top + 22; y < base; y += 22) {
        const double t = (base - y) / (base - top);
        const double half = 24 - 12 * t;
        p.drawLine(QPointF(650 - half, y), QPointF(650 + half, y));
    }
    p.setPen(QPen(ink, 1.6));
    p.drawRect(QRectF(635, top - 6, 30, 6));
    p.drawLine(QPointF(604, base), QPointF(700, base));

    drawExtension(p, QPointF(668, top - 6), QPointF(712, top - 6));
    drawExtension(p, QPointF(678, base), QPointF(712, base));
    drawDimension(p, QPointF(708, top - 6), QPointF(708, base), "H=45000");
    drawLabel(p, QPointF(756, 600), "Дымовая", labelFont(14, true));
    drawLabel(p, QPointF(756, 618), "труба", labelFont(14, true));
}

void drawBuilding(QPainter &p, const QRectF &walls, const QStringList &name, QPointF labelCentre)
{
    p.setBrush(Qt::white);
    p.setPen(QPen(ink, 3.0));
    p.drawRect(walls);
    p.setPen(QPen(ink, 0.7));
    p.setBrush(Qt::NoBrush);
    p.drawRect(walls.adjusted(5, 5, -5, -5));
    const QFont font = labelFont(14, true);
    const double lineHeight = QFontMetricsF(font).height();
    for (int i = 0; i < name.size(); ++i)
        drawLabel(p, labelCentre + QPointF(0, (i - (name.size() - 1) / 2.0) * lineHeight), name[i],
                  font);
}

void drawNorthArrow(QPainter &p)
{
    const QPointF base(60, 620);
    p.setPen(QPen(ink, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(base, 22, 22);
    p.setBrush(ink);
    p.drawPolygon(QPolygonF({base + QPointF(0, -30), base + QPointF(7, 10), base + QPointF(0, 4),
                             base + QPointF(-7, 10)}));
    drawLabel(p, base + QPointF(0, -40), "С", labelFont(14, true));
}

} // namespace

QImage drawPlant()
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    drawRoad(p);
    drawRailway(p);
    drawWorkshop(p, QRectF(18, 36, 160, 172), "Цех №1", QRectF(120, 112, 44, 56));
    drawWorkshop(p, QRectF(18, 238, 160, 190), "Цех №2", QRectF(120, 322, 44, 56));
    drawInletDuct(p);
    drawSeparator(p);
    drawDustCollectors(p);
    drawCleaningDimensions(p);
    drawCleaningLabels(p);
    drawOutletDuct(p);
    drawExhauster(p);
    drawChimney(p);
    // The store reaches left out from under the picture that covers the top right.
    drawBuilding(p, QRectF(482, 22, 314, 156), {"Склад"}, QPointF(510, 100));
    drawBuilding(p, QRectF(480, 232, 154, 92), {"Административный", "корпус"},
                 QPointF(557, 278));
    drawNorthArrow(p);
    p.end();
    return image;
}

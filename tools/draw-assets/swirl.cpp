// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// A rendering of the swirling flow in the separator: yellow helical
// streamlines wind along a tapering tube around a core coloured by a hue
// gradient, with a guide ring at the wide end. Parts behind the axis are drawn
// first and dimmer; glow is added light on the black ground.

#include "drawings.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int width = 250;
constexpr int height = 201;

// The tube's axis runs from its wide end on the left to its narrow end.
const QPointF axisStart(30, 116);
const QPointF axisEnd(232, 84);
constexpr double startRadius = 66;
constexpr double endRadius = 18;
// A point towards the viewer is shifted along the axis by this much of its
// depth, so that sections show as ellipses and the tube looks solid.
constexpr double depthShift = 0.3;

struct Frame {
    QPointF along;  // unit vector of the axis on screen
    QPointF across; // unit vector at right angles, pointing up the screen
};

Frame axisFrame()
{
    const QPointF d = axisEnd - axisStart;
    const double length = std::hypot(d.x(), d.y());
    const QPointF along = d / length;
    return {along, QPointF(along.y(), -along.x())};
}

double tubeRadius(double s) { return startRadius + (endRadius - startRadius) * s; }

// A point at fraction s along the axis, at the given radius and angle around
// it; angle 0 is up, pi/2 faces the viewer.
QPointF tubePoint(double s, double radius, double angle)
{
    const Frame f = axisFrame();
    const QPointF centre = axisStart + (axisEnd - axisStart) * s;
    return centre + f.across * (radius * std::cos(angle)) +
           f.along * (radius * std::sin(angle) * depthShift);
}

// The flow turns faster where the tube narrows: the angle grows with the
// integral of 1/r along the axis. Seen from the wide end it turns clockwise.
double swirlAngle(double s)
{
    constexpr double turnsAtStart = 1.1; // turns per tube length at the wide end's radius
    const double slope = (endRadius - startRadius) / startRadius;
    return -turnsAtStart * 2 * std::numbers::pi * std::log(1 + slope * s) / slope;
}

void drawBackdrop(QPainter &p)
{
    p.fillRect(QRect(0, 0, width, height), Qt::black);
    QRadialGradient haze(QPointF(110, 104), 120);
    haze.setColorAt(0.0, QColor(0x18, 0x1c, 0x3a));
    haze.setColorAt(1.0, QColor(0, 0, 0));
    p.fillRect(QRect(0, 0, width, height), haze);
}

QPainterPath sectionArc(double s, double radius, double fromAngle, double toAngle)
{
    QPainterPath arc;
    constexpr int steps = 48;
    for (int i = 0; i <= steps; ++i) {
        const double a = fromAngle + (toAngle - fromAngle) * i / steps;
        const QPointF pt = tubePoint(s, radius, a);
        i == 0 ? arc.moveTo(pt) : arc.lineTo(pt);
    }
    return arc;
}

// The tube's wall: a faint glassy silhouette with its two end sections.
void drawTubeWall(QPainter &p, bool front)
{
    const double pi = std::numbers::pi;
    if (!front) {
        QPainterPath wall;
        wall.moveTo(tubePoint(0, startRadius, 0));
        wall.lineTo(tubePoint(1, endRadius, 0));
        wall.lineTo(tubePoint(1, endRadius, pi));
        wall.lineTo(tubePoint(0, startRadius, pi));
        wall.closeSubpath();
        const Frame f = axisFrame();
        const QPointF mid = (axisStart + axisEnd) / 2;
        QLinearGradient glass(mid + f.across * 60, mid - f.across * 60);
        glass.setColorAt(0.0, QColor(0x60, 0x80, 0xc0, 70));
        glass.setColorAt(0.5, QColor(0x10, 0x18, 0x30, 30));
        glass.setColorAt(1.0, QColor(0x30, 0x40, 0x80, 60));
        p.setPen(Qt::NoPen);
        p.setBrush(glass);
        p.drawPath(wall);
        p.setPen(QPen(QColor(0x70, 0x90, 0xd0, 120), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawPath(sectionArc(0, startRadius, pi, 2 * pi));
        p.drawPath(sectionArc(1, endRadius, pi, 2 * pi));
        return;
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x9a, 0xb4, 0xf0, 150), 1.2));
    p.drawLine(tubePoint(0, startRadius, 0), tubePoint(1, endRadius, 0));
    p.drawLine(tubePoint(0, startRadius, pi), tubePoint(1, endRadius, pi));
    p.drawPath(sectionArc(1, endRadius, 0, pi));
}

// The core: a slim cone whose colour runs through the spectrum along the axis,
// lit from above, with a soft glow around it.
void drawCore(QPainter &p)
{
    const double pi = std::numbers::pi;
    auto outline = [&](double scale) {
        QPainterPath core;
        core.moveTo(tubePoint(0.02, tubeRadius(0.02) * scale, 0));
        core.lineTo(tubePoint(0.98, tubeRadius(0.98) * scale, 0));
        for (int i = 0; i <= 24; ++i)
            core.lineTo(tubePoint(0.98, tubeRadius(0.98) * scale, pi * i / 24));
        core.lineTo(tubePoint(0.02, tubeRadius(0.02) * scale, pi));
        for (int i = 24; i >= 0; --i)
            core.lineTo(tubePoint(0.02, tubeRadius(0.02) * scale, pi + pi * i / 24));
        core.closeSubpath();
        return core;
    };

    QLinearGradient hue(axisStart, axisEnd);
    constexpr int stops = 7;
    for (int i = 0; i < stops; ++i) {
        const double t = double(i) / (stops - 1);
        hue.setColorAt(t, QColor::fromHsvF(0.83 * t, 0.95, 1.0));
    }

    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setPen(Qt::NoPen);
    for (double scale : {0.42, 0.34, 0.28}) {
        p.setOpacity(0.16);
        p.setBrush(hue);
        p.drawPath(outline(scale));
    }
    p.restore();

    const QPainterPath core = outline(0.2);
    p.setPen(Qt::NoPen);
    p.setBrush(hue);
    p.drawPath(core);
    // Shade across the core so that it reads as round.
    const Frame f = axisFrame();
    const QPointF mid = (axisStart + axisEnd) / 2;
    QLinearGradient shade(mid + f.across * 14, mid - f.across * 14);
    shade.setColorAt(0.0, QColor(255, 255, 255, 150));
    shade.setColorAt(0.35, QColor(255, 255, 255, 0));
    shade.setColorAt(0.7, QColor(0, 0, 0, 40));
    shade.setColorAt(1.0, QColor(0, 0, 0, 170));
    p.setBrush(shade);
    p.drawPath(core);
}

// The helical streamlines, drawn in short pieces: the half behind the axis
// before the core, dim and thin; the half in front after it, bright and glowing.
void drawStreamlines(QPainter &p, bool front)
{
    constexpr int lines = 6;
    constexpr int steps = 700;
    constexpr double radiusShare = 0.78;
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < lines; ++k) {
        const double phase = k * 2 * std::numbers::pi / lines;
        for (int i = 0; i < steps; ++i) {
            const double s0 = double(i) / steps;
            const double s1 = double(i + 1) / steps;
            const double a0 = phase + swirlAngle(s0);
            const double a1 = phase + swirlAngle(s1);
            const double depth = std::sin((a0 + a1) / 2);
            if ((depth >= 0) != front)
                continue;
            const QLineF piece(tubePoint(s0, tubeRadius(s0) * radiusShare, a0),
                               tubePoint(s1, tubeRadius(s1) * radiusShare, a1));
            // Lines thin out towards the narrow end, as if further away.
            const double thickness = (2.0 - 0.9 * s0) * (1.0 + 0.35 * depth);
            if (!front) {
                p.setPen(QPen(QColor(0xa0, 0x78, 0x10, int(90 + 60 * depth + 60)), thickness * 0.6,
                              Qt::SolidLine, Qt::RoundCap));
                p.drawLine(piece);
                continue;
            }
            p.save();
            p.setCompositionMode(QPainter::CompositionMode_Plus);
            p.setPen(QPen(QColor(0x90, 0x70, 0x00, 70), thickness * 3.2, Qt::SolidLine,
                          Qt::RoundCap));
            p.drawLine(piece);
            p.restore();
            const int lift = int(120 * depth);
            p.setPen(QPen(QColor(0xff, std::min(255, 0xc8 + lift / 3), 0x20 + lift), thickness,
                          Qt::SolidLine, Qt::RoundCap));
            p.drawLine(piece);
        }
    }
}

// The guide ring round the wide end: a metal hoop whose back half is hidden
// behind the flow and whose front half passes in front of it.
void drawGuideRing(QPainter &p, bool front)
{
    constexpr double s = 0.1;
    const double radius = tubeRadius(s) * 1.02;
    const double pi = std::numbers::pi;
    const QPainterPath arc = front ? sectionArc(s, radius, 0, pi) : sectionArc(s, radius, pi, 2 * pi);
    p.setBrush(Qt::NoBrush);
    if (!front) {
        p.setPen(QPen(QColor(0x40, 0x46, 0x54), 7.0, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(arc);
        return;
    }
    p.setPen(QPen(QColor(0x2a, 0x30, 0x3c), 10.0, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(arc);
    p.setPen(QPen(QColor(0x78, 0x84, 0x9a), 7.6, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(arc);
    p.setPen(QPen(QColor(0xb8, 0xc4, 0xd8), 4.4, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(arc.translated(-0.8, -0.6));
    p.setPen(QPen(QColor(0xff, 0xff, 0xff), 1.4, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(arc.translated(-1.8, -1.4));
}

} // namespace

QImage drawSwirl()
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawBackdrop(p);
    drawTubeWall(p, false);
    drawGuideRing(p, false);
    drawStreamlines(p, false);
    drawCore(p);
    drawStreamlines(p, true);
    drawTubeWall(p, true);
    drawGuideRing(p, true);
    p.end();
    return image;
}

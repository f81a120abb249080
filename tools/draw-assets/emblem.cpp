// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// The program's emblem: a round blue badge carrying a white swirl. It is drawn
// afresh at every size, with fewer turns and no fine rings at small sizes, so
// that the swirl stays readable down to 16 pixels.

#include "drawings.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace {

// The badge is designed on a 100 x 100 square centred on (50, 50).
constexpr double badgeRadius = 48.0;

double swirlTurns(int size)
{
    if (size <= 16)
        return 1.2;
    if (size <= 32)
        return 1.6;
    return 2.1;
}

// A spiral ribbon that starts as a point near the centre and widens outwards,
// ending in a round cap.
QPainterPath swirlPath(double turns, double maxWidth)
{
    constexpr double innerRadius = 2.0;
    constexpr double outerRadius = 33.0;
    const double sweep = turns * 2 * std::numbers::pi;
    const int steps = int(turns * 90);

    QList<QPointF> outer;
    QList<QPointF> inner;
    QPointF endCentre;
    double endWidth = 0;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const double angle = -std::numbers::pi / 2 + t * sweep;
        const double radius = innerRadius + (outerRadius - innerRadius) * t;
        const double width = maxWidth * std::pow(t, 0.8);
        const QPointF direction(std::cos(angle), std::sin(angle));
        outer.append(QPointF(50, 50) + direction * (radius + width / 2));
        inner.append(QPointF(50, 50) + direction * (radius - width / 2));
        endCentre = QPointF(50, 50) + direction * radius;
        endWidth = width;
    }
    QPainterPath path;
    path.moveTo(outer.first());
    for (const QPointF &p : outer)
        path.lineTo(p);
    for (auto it = inner.crbegin(); it != inner.crend(); ++it)
        path.lineTo(*it);
    path.closeSubpath();
    QPainterPath cap;
    cap.addEllipse(endCentre, endWidth / 2, endWidth / 2);
    return path.united(cap);
}

void paintBadge(QPainter &p, int size)
{
    QRadialGradient body(QPointF(38, 32), 70);
    body.setColorAt(0.0, QColor(0x6c, 0xb8, 0xf4));
    body.setColorAt(0.55, QColor(0x1f, 0x6f, 0xd0));
    body.setColorAt(1.0, QColor(0x0a, 0x32, 0x86));
    p.setPen(QPen(QColor(0x06, 0x24, 0x64), size <= 16 ? 6.0 : 3.0));
    p.setBrush(body);
    p.drawEllipse(QPointF(50, 50), badgeRadius - 1.5, badgeRadius - 1.5);

    if (size >= 48) {
        p.setPen(QPen(QColor(255, 255, 255, 110), 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(50, 50), badgeRadius - 6, badgeRadius - 6);
    }
}

void paintSwirl(QPainter &p, int size)
{
    const double width = size <= 16 ? 12.0 : size <= 32 ? 11.0 : 10.0;
    const QPainterPath swirl = swirlPath(swirlTurns(size), width);
    p.setPen(Qt::NoPen);
    if (size >= 48) {
        p.setBrush(QColor(0x03, 0x1a, 0x4a, 110));
        p.drawPath(swirl.translated(1.2, 1.6));
    }
    p.setBrush(Qt::white);
    p.drawPath(swirl);
}

// A soft gloss over the upper half of the badge.
void paintGloss(QPainter &p)
{
    QPainterPath upper;
    upper.addEllipse(QPointF(50, 34), 34, 24);
    QRadialGradient gloss(QPointF(46, 22), 34);
    gloss.setColorAt(0.0, QColor(255, 255, 255, 90));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawPath(upper);
}

} // namespace

QImage drawEmblem(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 100.0, size / 100.0);
    paintBadge(p, size);
    paintSwirl(p, size);
    if (size >= 48)
        paintGloss(p);
    p.end();
    return image;
}

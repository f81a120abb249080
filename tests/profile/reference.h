// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
// A small reference model of the profile run, written from the plain formulas
// of the run: 64-bit arithmetic, every value rounded to a 32-bit float where it
// is stored into CENTER_X, CENTER_Y, RADIUS or handed to a drawing operation.
// It shares no code with the program.

#include <QString>
#include <QtGlobal>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace reference {

// The disk Shape1 as laid out: left, top, width and height in twips.
inline constexpr double DiskLeft = 8640, DiskTop = 240, DiskSize = 1995;
inline constexpr std::uint32_t Red = 0x0000FF;           // RGB(255, 0, 0)
inline constexpr std::uint32_t StartRadiusRed = 0x0101FF; // RGB(255, 1, 1)

// Rounds to the nearest whole number, a tie going to the even neighbour.
inline double roundHalfEven(double v)
{
    const double below = std::floor(v);
    const double fraction = v - below;
    if (fraction > 0.5)
        return below + 1;
    if (fraction < 0.5)
        return below;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

struct Op {
    enum Kind { Line, Circle, PSet, Print } kind;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, r = 0;
    std::optional<std::uint32_t> color; // none: the foreground colour
    QString text;
    int step = 1; // the step that drew it (1: set-up and finish)
    enum Role { Other, FirstEnd, SecondEnd, Edge } role = Other;
};

// A number of the working arrays or scene variables: unset or a 64-bit value.
using Num = std::optional<double>;

struct Run {
    float centerX = 0, centerY = 0, radius = 0;
    double L = 0, total = 0, dx = 0, dy = 0;
    double lastI = 0;
    float line1[4] = {};
    std::vector<Op> ops;
    std::vector<Num> posX, posY; // indices 0..800
    // Damper positions in the order Shape0, Shape90, Shape180, Shape270, Shape360.
    Num damperX[5], damperY[5];
};

inline double value(const Num &n) { return n.value_or(0.0); }
inline float single(double v) { return float(v); }

inline Run run(double total, double outerHeight)
{
    Run m;
    m.total = total;
    m.centerX = single(DiskLeft + DiskSize / 2);
    m.centerY = single(DiskTop + DiskSize / 2);
    m.radius = single(DiskSize / 2);
    m.L = roundHalfEven(outerHeight * 2 / 3);
    const double cx = m.centerX, cy = m.centerY, R = m.radius, L = m.L;
    m.line1[0] = single(cx), m.line1[1] = single(cy), m.line1[2] = single(cx - L), m.line1[3] = single(cy + L);

    auto line = [&m](int step, double x1, double y1, double x2, double y2, std::optional<std::uint32_t> c,
                     Op::Role role = Op::Other) {
        m.ops.push_back({Op::Line, single(x1), single(y1), single(x2), single(y2), 0, c, {}, step, role});
    };
    auto circle = [&m](int step, double x, double y, double r) {
        m.ops.push_back({Op::Circle, single(x), single(y), 0, 0, single(r), Red, {}, step});
    };

    line(1, cx, cy, cx, cy - DiskSize / 2, StartRadiusRed);

    std::vector<Num> posX(801), posY(801), angle(361), offA(361);
    std::vector<double> offB(361, 0.0);
    posX[1] = cx, posY[1] = cy, angle[1] = 0.0;
    m.dx = L / total;
    m.dy = L / total;
    const double stepAngle = 3.14 / 180;

    int i = 2;
    for (; i <= total; ++i) {
        posX[i] = value(posX[i - 1]) - 1 * m.dx;
        posY[i] = value(posY[i - 1]) + 1 * m.dy;
        angle[i] = value(angle[i - 1]) + stepAngle;
        const double x = *posX[i], y = *posY[i];
        if (i == 90 || i == 180 || i == 270 || i == 360) {
            m.ops.push_back({Op::PSet, single(x + R * 1.3), single(y), 0, 0, 0, std::nullopt, {}, i});
            m.ops.push_back({Op::Print, single(x + R * 1.3), single(y), 0, 0, 0, std::nullopt, QString::number(i), i});
            circle(i, x, y, R);
        }
        if (2 < i && i < 10)
            circle(i, x, y, R);
        if (90 < i && i < 100)
            circle(i, x, y, R);
        if (180 < i && i < 190)
            circle(i, x, y, R);
        if (340 < i && i <= 360)
            circle(i, x, y, R);
        if (i <= 90) {
            const double t = *angle[i];
            const double A = R * std::sin(t), B = R - R * std::cos(t);
            offA[i] = A, offB[i] = B;
            line(i, x, y, x - A, y - R + B, std::nullopt, Op::FirstEnd);
            line(i, x, y, x + A, y + R - B, std::nullopt, Op::SecondEnd);
            if (total <= 90) {
                const double pA = value(offA[i - 1]), pB = offB[i - 1];
                const double px = *posX[i - 1], py = *posY[i - 1];
                line(i, px - pA, py - R + pB, x - A, y - R + B, std::nullopt, Op::Edge);
                line(i, px + pA, py + R - pB, x + A, y + R - B, std::nullopt, Op::Edge);
            }
        }
        if (90 < i && i <= 180) {
            const double t = *angle[i - 90];
            const double A = R - R * std::cos(t), B = R * std::sin(t);
            line(i, x, y, x - R + A, y + B, std::nullopt, Op::FirstEnd);
            line(i, x, y, x + R - A, y - B, std::nullopt, Op::SecondEnd);
        }
        if (180 < i && i <= 270) {
            const double t = *angle[i - 180];
            const double A = R * std::sin(t), B = R - R * std::cos(t);
            line(i, x, y, x + A, y + R - B, std::nullopt, Op::FirstEnd);
            line(i, x, y, x - A, y - R + B, std::nullopt, Op::SecondEnd);
        }
        if (270 < i && i <= 360) {
            const double t = *angle[i - 270];
            const double A = R - R * std::cos(t), B = R * std::sin(t);
            line(i, x, y, x + R - A, y - B, std::nullopt, Op::FirstEnd);
            line(i, x, y, x - R + A, y + B, std::nullopt, Op::SecondEnd);
        }
    }
    m.lastI = i;
    // The final ring circles the last step drawn (step 1 is the start disk).
    const int last = i - 1;
    circle(1, value(posX[last]), value(posY[last]), R);

    const int damperSteps[5] = {2, 90, 180, 270, 360};
    for (int d = 0; d < 5; ++d)
        m.damperX[d] = posX[damperSteps[d]], m.damperY[d] = posY[damperSteps[d]];
    m.posX = std::move(posX);
    m.posY = std::move(posY);
    return m;
}

inline bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
inline bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Design sizes of Shape360 and Shape1 the dampers are scaled from at start.
inline float damperSize(int k)
{
    return k < 5 ? single(double(k) / 5.0 * DiskSize) : single(DiskSize * 0.9);
}

} // namespace reference

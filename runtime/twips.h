// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
#include <QPointF>
#include <QRectF>
#include <cmath>

namespace rt {

// Positions and sizes of the forms model are 32-bit floats in twips.
constexpr double TwipsPerPixel = 15.0;

inline double toPixels(double twips) { return twips / TwipsPerPixel; }
inline QPointF toPixels(double x, double y) { return {toPixels(x), toPixels(y)}; }
inline QRectF toPixels(double left, double top, double width, double height)
{
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}
inline int toWholePixels(double twips) { return int(std::lround(toPixels(twips))); }

} // namespace rt

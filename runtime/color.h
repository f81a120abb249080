// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
#include <QColor>
#include <cstdint>

namespace rt {

// Colours of the forms model: 0x00BBGGRR, red in the low byte.
using Color = std::uint32_t;

constexpr Color RGB(int r, int g, int b) { return Color(r) + 256u * Color(g) + 65536u * Color(b); }

inline QColor toQColor(Color c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

} // namespace rt

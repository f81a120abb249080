// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
#include <QString>

namespace rt {

// The leading number of a text: blanks skipped, optional sign, digits with an
// optional '.' fraction, an optional exponent (e or E, optional sign, digits).
// Whatever follows is ignored; a text with no number gives 0. A number too large
// for a 64-bit float gives an infinity of its sign.
double Val(const QString &text);

} // namespace rt

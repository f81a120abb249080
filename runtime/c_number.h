// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
#include <QByteArray>

namespace rt {

// The value of a plain decimal number ("-12.5e3": an optional sign, digits with
// an optional '.', an optional exponent), correctly rounded, with '.' as the
// decimal point whatever the user's locale. Too large a number reads as an
// infinity, too small a one as the nearest subnormal or zero, as strtod does.
double readCNumber(const QByteArray &number);

} // namespace rt

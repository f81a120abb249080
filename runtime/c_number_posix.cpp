// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// Where the C library has locales of its own (Linux, the browser): strtod in a
// C locale of its own, since the program's locale is the user's.
#include "c_number.h"

#include <cstdlib>
#include <locale.h>

namespace rt {

double readCNumber(const QByteArray &number)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtod_l(number.constData(), nullptr, cLocale);
}

} // namespace rt

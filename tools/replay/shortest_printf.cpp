// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// For a standard library that cannot write floating-point numbers with
// std::to_chars (Emscripten's, in Debian 12): the same text from printf and
// strtod, which round correctly. The fewest significant digits that read back
// to the value are found by trying each count; printf's correct rounding makes
// them the closest such digits, as std::to_chars picks them. Slower, but a
// dump needs only thousands.
#include "shortest.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace shortest {
namespace {

template <class T> T readBack(const char *text);
template <> float readBack<float>(const char *text) { return std::strtof(text, nullptr); }
template <> double readBack<double>(const char *text) { return std::strtod(text, nullptr); }

template <class T> void appendPrintf(std::string &out, T value)
{
    char scientific[64];
    int digits = 1;
    for (; digits < std::numeric_limits<T>::max_digits10; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, double(value));
        if (readBack<T>(scientific) == value)
            break;
    }
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, double(value));
    // As many decimals as the digits reach below the units; none for a number
    // whose digits all stand left of the point, which "%f" then writes exactly.
    const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
    const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
    char fixed[512];
    std::snprintf(fixed, sizeof fixed, "%.*f", decimals, double(value));
    out += std::strlen(fixed) <= std::strlen(scientific) ? fixed : scientific;
}

} // namespace

void append(std::string &out, float value) { appendPrintf(out, value); }
void append(std::string &out, double value) { appendPrintf(out, value); }

} // namespace shortest

// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// On Windows: the C++ library's from_chars, correctly rounded and blind to
// locales, so that a number reads to the same bits as on Linux whichever C
// runtime the system has. It refuses a leading '+' and leaves an out-of-range
// number unread, so the sign is taken here and the range decided here.
#include "c_number.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace rt {
namespace {

constexpr long long Far = 1'000'000'000'000;

bool isExponentMark(char c) { return c == 'e' || c == 'E'; }

// The exponent part after its 'e', saturated far beyond any double's range.
long long exponentOf(const char *begin, const char *end)
{
    if (begin != end && *begin == '+')
        ++begin;
    long long exponent = 0;
    if (std::from_chars(begin, end, exponent).ec == std::errc::result_out_of_range)
        return *begin == '-' ? -Far : Far;
    return std::clamp(exponent, -Far, Far);
}

// Where a number's first significant digit stands, as a power of ten ("0.05e3":
// 1). A number beyond a double's range lies above 1e308 or below 1e-324, so
// this tells which way it is out.
long long powerOfTen(const char *begin, const char *end)
{
    const char *mantissaEnd = std::find_if(begin, end, isExponentMark);
    const char *point = std::find(begin, mantissaEnd, '.');
    const char *first = std::find_if(begin, mantissaEnd, [](char c) { return c >= '1' && c <= '9'; });
    const long long position = first < point ? point - first - 1 : point - first;
    return position + (mantissaEnd == end ? 0 : exponentOf(mantissaEnd + 1, end));
}

} // namespace

double readCNumber(const QByteArray &number)
{
    const char *begin = number.constData(), *end = begin + number.size();
    const bool negative = begin != end && *begin == '-';
    if (begin != end && (*begin == '-' || *begin == '+'))
        ++begin;
    double value = 0;
    if (std::from_chars(begin, end, value).ec == std::errc::result_out_of_range)
        value = powerOfTen(begin, end) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}

} // namespace rt

// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// Fuzzes the way a typed total reaches a profile run: any text through Val and
// the total check. The bytes are read both as UTF-8 and as UTF-16 code units
// (lone surrogates included). Besides crashes and undefined behaviour, the
// value and the verdict must agree with the plain reader below, which follows
// the documented form of a leading number and converts with std::from_chars
// instead of strtod.
#include "forms/main/total.h"
#include "runtime/val.h"

#include <QString>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

[[noreturn]] void fail(const char *why)
{
    std::fprintf(stderr, "fuzz_total: %s\n", why);
    std::abort();
}

bool digit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The leading number of the text as plain ASCII ("-12.5e3"), or "" when there is
// none: blanks and tabs, a sign, digits with an optional '.' part holding at
// least one digit in all, then an exponent only when it has a digit.
std::string leadingNumber(const std::u16string &t)
{
    std::string out;
    std::size_t i = 0;
    auto at = [&](std::size_t k) -> char16_t { return k < t.size() ? t[k] : u'\0'; };
    while (at(i) == u' ' || at(i) == u'\t')
        ++i;
    if (at(i) == u'+' || at(i) == u'-')
        out += char(t[i++]);
    std::size_t mantissaDigits = 0;
    for (; digit(at(i)); ++i, ++mantissaDigits)
        out += char(t[i]);
    if (at(i) == u'.') {
        out += '.';
        for (++i; digit(at(i)); ++i, ++mantissaDigits)
            out += char(t[i]);
    }
    if (mantissaDigits == 0)
        return {};
    if (at(i) == u'e' || at(i) == u'E') {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (at(j) == u'+' || at(j) == u'-')
            exponent += char(t[j++]);
        if (digit(at(j))) {
            for (; digit(at(j)); ++j)
                exponent += char(t[j]);
            out += exponent;
        }
    }
    return out;
}

struct Reading {
    double value = 0;
    bool outOfRange = false; // beyond a finite double, or too small for a normal one
};

Reading referenceValue(const std::u16string &text)
{
    std::string number = leadingNumber(text);
    if (number.empty())
        return {};
    const bool negative = number[0] == '-';
    if (number[0] == '+' || number[0] == '-')
        number.erase(0, 1);
    Reading r;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), r.value);
    if (end != number.data() + number.size() && error == std::errc())
        fail("the plain reader handed from_chars something that is not a number");
    r.outOfRange = error == std::errc::result_out_of_range;
    if (negative)
        r.value = -r.value;
    return r;
}

void check(const std::u16string &units)
{
    const QString text(reinterpret_cast<const QChar *>(units.data()), qsizetype(units.size()));
    const double got = rt::Val(text);
    const bool accepted = forms::main::totalIsValid(got);

    const Reading want = referenceValue(units);
    if (want.outOfRange) {
        // Out of range: an infinity or a value below the normal range, either of
        // which the check must refuse.
        if (std::isnormal(got) || accepted)
            fail("a number out of range read as an ordinary one");
        return;
    }
    if (std::memcmp(&got, &want.value, sizeof got) != 0) // bit for bit, the sign of zero too
        fail("Val differs from the plain reader");
    const bool shouldAccept = want.value >= 1 && want.value <= 360;
    if (accepted != shouldAccept)
        fail("the total check differs from 1 <= total <= 360");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // As UTF-8, the way a typed text becomes a QString.
    const QString fromUtf8 = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    check(std::u16string(reinterpret_cast<const char16_t *>(fromUtf8.utf16()), std::size_t(fromUtf8.size())));

    // As raw UTF-16 code units, whatever they pair into.
    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * 2);
    check(units);
    return 0;
}

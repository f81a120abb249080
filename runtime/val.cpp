// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#include "val.h"
#include "c_number.h"

namespace rt {
namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

qsizetype skipDigits(const QString &t, qsizetype i)
{
    while (i < t.size() && isDigit(t[i]))
        ++i;
    return i;
}

// Length of the exponent part starting at i ("e-12"), or 0 when there is none.
qsizetype exponentLength(const QString &t, qsizetype i)
{
    if (i >= t.size() || (t[i] != u'e' && t[i] != u'E'))
        return 0;
    qsizetype j = i + 1;
    if (j < t.size() && (t[j] == u'+' || t[j] == u'-'))
        ++j;
    const qsizetype end = skipDigits(t, j);
    return end > j ? end - i : 0;
}

} // namespace

double Val(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    const qsizetype intStart = i;
    i = skipDigits(text, i);
    bool hasDigits = i > intStart;
    if (i < text.size() && text[i] == u'.') {
        const qsizetype fracEnd = skipDigits(text, i + 1);
        hasDigits = hasDigits || fracEnd > i + 1;
        i = fracEnd;
    }
    if (!hasDigits)
        return 0.0;
    i += exponentLength(text, i);

    // Every character of the number is ASCII, so Latin-1 keeps it intact.
    return readCNumber(text.mid(start, i - start).toLatin1());
}

} // namespace rt

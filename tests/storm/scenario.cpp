// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#include "scenario.h"

#include <QString>

#include <array>
#include <cmath>

namespace {

// The text box holds at most this many characters; longer texts are cut.
constexpr int TextBoxLimit = 32767;

TextVerdict accepted(double total) { return {TextVerdict::Accepted, total}; }
TextVerdict refused() { return {TextVerdict::Refused, 0}; }
TextVerdict open() { return {TextVerdict::Open, 0}; }

Command typed(const QByteArray &text, TextVerdict verdict) { return {"type " + text, verdict}; }

} // namespace

ScenarioGenerator::ScenarioGenerator(std::uint64_t seed, QStringList controls)
    : m_state(seed), m_controls(std::move(controls))
{
    // Nearby seeds must not give shifted copies of one sequence.
    m_state = next() ^ next();
}

// splitmix64: the same sequence on every machine and standard library.
std::uint64_t ScenarioGenerator::next()
{
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::vector<Command> ScenarioGenerator::generate(int length)
{
    std::vector<Command> commands;
    for (int n = 0; n < length - 2; ++n) {
        const int roll = below(100);
        if (roll < 18)
            commands.push_back(typeCommand());
        else if (roll < 68)
            commands.push_back(clickCommand());
        else if (roll < 72)
            commands.push_back({chance(95) ? "close Form2" : "close Form1", {}});
        else if (roll < 78)
            commands.push_back(heightCommand());
        else if (roll < 93)
            commands.push_back({"steps " + QByteArray::number(chance(20) ? 0 : 1 + below(chance(70) ? 8 : 200)), {}});
        else
            commands.push_back({"finish", {}});
    }
    // Back to the main window if the scheme window is shown, then the end.
    commands.push_back({"click Form2.Command1", {}});
    commands.push_back({chance(50) ? "click Form1.Command3" : "close Form1", {}});
    return commands;
}

Command ScenarioGenerator::typeCommand()
{
    const QByteArray blanks = QByteArray(below(3), ' ') + QByteArray(below(2), '\t');
    switch (below(14)) {
    case 0: { // a whole total, small ones often: they are the quick runs with edge traces
        const int total = chance(50) ? 1 + below(20) : 1 + below(360);
        return typed(blanks + QByteArray::number(total), accepted(total));
    }
    case 1: { // around the edge-trace limit
        const int total = 85 + below(11);
        return typed(QByteArray::number(total), accepted(total));
    }
    case 2: { // a fraction, half a degree or a tenth
        const double total = 1 + below(359) + (chance(50) ? 0.5 : 0.1 * below(10));
        return typed(QByteArray::number(total, 'g', 17), accepted(total));
    }
    case 3: { // a sign, an exponent, trailing words
        static const std::array<std::pair<const char *, double>, 6> texts{
            {{"+45", 45}, {"3.6e2", 360}, {"1E1", 10}, {"90 градусов", 90}, {"7,5", 7}, {"  2x", 2}}};
        const auto &[text, total] = texts[std::size_t(below(int(texts.size())))];
        return typed(text, accepted(total));
    }
    case 4: { // the edges of the range
        static const std::array<std::pair<const char *, double>, 4> inside{
            {{"1", 1}, {"360", 360}, {"1.0000000000000001", 1}, {"359.99999999999999999", 360}}};
        static const std::array<const char *, 6> outside{"0", "0.99999999", "360.0000001", "361", "-0", "-360"};
        if (chance(50)) {
            const auto &[text, total] = inside[std::size_t(below(int(inside.size())))];
            return typed(text, accepted(total));
        }
        return typed(outside[std::size_t(below(int(outside.size())))], refused());
    }
    case 5: { // no number at all
        static const std::array<const char *, 10> texts{
            "", " ", "abc", "ПРОФИЛЬ", ".", "-", "e5", "NaN", "inf", "\xd9\xa1\xd9\xa2"};
        return typed(texts[std::size_t(below(int(texts.size())))], refused());
    }
    case 6: // full-width digits are not digits
        return typed("\xef\xbc\x93\xef\xbc\x96\xef\xbc\x90", refused());
    case 7: { // far out of range, overflow and underflow included
        static const std::array<const char *, 5> texts{"1e400", "-1e400", "1e-400", "99999999999999999999", "-10"};
        return typed(texts[std::size_t(below(int(texts.size())))], refused());
    }
    case 8: { // control characters after the number are ignored, before it they hide it
        QByteArray controls;
        for (int k = 1 + below(6); k > 0; --k) {
            const char c = char(1 + below(31)); // a tab would count as a blank
            controls += c == '\n' || c == '\t' ? '\x01' : c;
        }
        const int total = 1 + below(360);
        if (chance(50))
            return typed(QByteArray::number(total) + controls, accepted(total));
        return typed(controls + QByteArray::number(total), refused());
    }
    case 9: { // huge: a number followed by a long tail, or a long run of digits
        const int length = 100000;
        if (chance(50))
            return typed("45" + QByteArray(length, 'x'), accepted(45));
        return typed(QByteArray(length, '1'), refused()); // over 32767 ones: still an infinity
    }
    case 10: // huge and cut by the text box: what survives decides
        return typed(QByteArray(TextBoxLimit - 1 + below(3), ' ') + "77", open());
    case 11: { // random bytes, not even UTF-8, anything but a line break
        QByteArray bytes;
        for (int k = below(40); k > 0; --k) {
            char c = char(below(256));
            bytes += c == '\n' ? ' ' : c;
        }
        return typed(bytes, open());
    }
    case 12: { // random Unicode (UTF-8), surrogates and line breaks left out
        QString text;
        for (int k = below(20); k > 0; --k) {
            char32_t c = char32_t(below(0x10FFFF));
            if ((c >= 0xD800 && c <= 0xDFFF) || c == '\n')
                c = U'Ж';
            text += QString::fromUcs4(&c, 1);
        }
        return typed(text.toUtf8(), open());
    }
    default: // the default total again
        return typed("360", accepted(360));
    }
}

Command ScenarioGenerator::clickCommand()
{
    // The run buttons and the clear most of the time, so that runs are started,
    // cleared and superseded often; every other control too, disabled or not.
    static const std::array<const char *, 6> frequent{"Form1.Command1", "Form1.Command2", "Form1.Command5",
                                                      "Form1.Command4", "Form2.Command1", "Form2.Command2"};
    // "ВЫХОД" rarely, so that sequences are long.
    QString target = chance(65) ? QString::fromLatin1(frequent[std::size_t(below(int(frequent.size())))])
                                : m_controls[below(int(m_controls.size()))];
    if (target == u"Form1.Command3" && !chance(15))
        target = QStringLiteral("Form1.Label1");
    return {"click " + target.toLatin1(), {}};
}

Command ScenarioGenerator::heightCommand()
{
    // From one pixel to 100,000 twips, with the design height and fractions.
    static const std::array<const char *, 6> heights{"15", "16", "7575", "100000", "4500.5", "22.5"};
    if (chance(50))
        return {"height " + QByteArray(heights[std::size_t(below(int(heights.size())))]), {}};
    return {"height " + QByteArray::number(15 + below(100000 - 15 + 1)), {}};
}

QByteArray scenarioScript(const std::vector<Command> &commands)
{
    QByteArray text = "dump\n";
    for (const Command &c : commands)
        text += c.line + "\ndump\n";
    return text;
}

// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
// The exhauster highlight and the switching between the two windows, as a person
// drives them: each case is a sequence of replay-tool commands and what the
// program shows once they have run. The in-process suite and the replay-tool
// suite both run this table.
#include <QString>
#include <QStringList>
#include <QTest>
#include <vector>

namespace scheme_cases {

// The four properties the highlight consists of, with colours as 0x00BBGGRR.
struct Highlight {
    int redWidth;
    bool greenShown;
    quint32 buttonColor;
    bool buttonEnabled;
    bool operator==(const Highlight &) const = default;
};

constexpr quint32 Red = 0x000000FF;
constexpr quint32 Green = 0x0000FF00;

constexpr Highlight FirstShowing{4, true, Red, true};       // D
constexpr Highlight Highlighted{1, true, Green, false};     // H
constexpr Highlight ResetNeverHighlighted{4, false, Red, true}; // R4
constexpr Highlight ResetAfterHighlight{1, false, Red, true};   // R1

enum class Shown { Main, Scheme, Ended };

struct Case {
    const char *name;
    QStringList commands;
    Shown shown;
    bool schemeCreated;
    Highlight highlight; // the design values while the scheme window does not exist
};

inline const QString Scheme = QStringLiteral("click Form1.Command4");   // "Основная схема"
inline const QString Smoke = QStringLiteral("click Form2.Command2");    // "ДЫМОСОС"
inline const QString Close = QStringLiteral("click Form2.Command1");    // "Закрыть"
inline const QString TitleClose = QStringLiteral("close Form2");        // the title bar's close
inline const QString Clear = QStringLiteral("click Form1.Command2");     // "ОЧИСТИТЬ"
inline const QString Exit = QStringLiteral("click Form1.Command3");     // "ВЫХОД"

inline std::vector<Case> cases()
{
    const auto D = FirstShowing;
    const auto H = Highlighted;
    const auto R4 = ResetNeverHighlighted;
    const auto R1 = ResetAfterHighlight;
    return {
        {"start: main window, no scheme window", {}, Shown::Main, false, D},
        {"A, Основная схема: B in D", {Scheme}, Shown::Scheme, true, D},
        {"D, ДЫМОСОС: H", {Scheme, Smoke}, Shown::Scheme, true, H},
        {"H, ДЫМОСОС again: disabled, still H", {Scheme, Smoke, Smoke}, Shown::Scheme, true, H},
        {"D, Закрыть: C in R4", {Scheme, Close}, Shown::Main, true, R4},
        {"H, Закрыть: C in R1", {Scheme, Smoke, Close}, Shown::Main, true, R1},
        {"C, Основная схема: B keeps R4", {Scheme, Close, Scheme}, Shown::Scheme, true, R4},
        {"C, Основная схема: B keeps R1", {Scheme, Smoke, Close, Scheme}, Shown::Scheme, true, R1},
        {"R4, ДЫМОСОС: H", {Scheme, Close, Scheme, Smoke}, Shown::Scheme, true, H},
        {"R1, ДЫМОСОС: H", {Scheme, Smoke, Close, Scheme, Smoke}, Shown::Scheme, true, H},
        {"R4, Закрыть: unchanged", {Scheme, Close, Scheme, Close}, Shown::Main, true, R4},
        {"R1, Закрыть: unchanged", {Scheme, Smoke, Close, Scheme, Close}, Shown::Main, true, R1},
        {"H after R1, Закрыть: R1", {Scheme, Smoke, Close, Scheme, Smoke, Close}, Shown::Main, true, R1},
        {"D, title-bar close: as Закрыть", {Scheme, TitleClose}, Shown::Main, true, R4},
        {"H, title-bar close: as Закрыть", {Scheme, Smoke, TitleClose}, Shown::Main, true, R1},
        {"title-bar close, Основная схема: R1 kept", {Scheme, Smoke, TitleClose, Scheme}, Shown::Scheme, true, R1},
        {"C, hidden scheme window cannot be clicked", {Scheme, Close, Smoke}, Shown::Main, true, R4},
        {"A, ДЫМОСОС before the window exists: nothing", {Smoke, TitleClose}, Shown::Main, false, D},
        {"C, ОЧИСТИТЬ: still C", {Scheme, Smoke, Close, Clear}, Shown::Main, true, R1},
        {"A, ВЫХОД: ended", {Exit}, Shown::Ended, false, D},
        {"C, ВЫХОД: ended", {Scheme, Smoke, Close, Exit}, Shown::Ended, true, R1},
    };
}

// Fills a _data() table with one row per case.
inline void addRows()
{
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("schemeCreated");
    QTest::addColumn<int>("redWidth");
    QTest::addColumn<bool>("greenShown");
    QTest::addColumn<quint32>("buttonColor");
    QTest::addColumn<bool>("buttonEnabled");
    for (const Case &c : cases())
        QTest::newRow(c.name) << c.commands << int(c.shown) << c.schemeCreated << c.highlight.redWidth
                              << c.highlight.greenShown << c.highlight.buttonColor << c.highlight.buttonEnabled;
}

} // namespace scheme_cases

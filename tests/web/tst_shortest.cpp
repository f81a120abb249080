// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// The browser's writer of floating-point numbers (printf and strtod) gives the
// very text that std::to_chars gives on Linux: the replay tool's dumps and the
// page's must agree byte for byte.
#include "shortest.h"

#include <QTest>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>

namespace {

template <class T> std::string reference(T value)
{
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <class T> std::string written(T value)
{
    std::string out;
    shortest::append(out, value);
    return out;
}

} // namespace

class ShortestTest : public QObject {
    Q_OBJECT
private slots:
    void edges_data();
    void edges();
    void randomBits();
    void dumpLikeValues();
};

void ShortestTest::edges_data()
{
    QTest::addColumn<double>("value");
    // Where "%f" and "%e" change places, ties, zeros, the limits, integers
    // beyond 2^53 (written exactly in "%f"), and the figures a dump holds.
    const double values[] = {0.0, -0.0, 1e-4, 1e-3, 1e-5, 0.1, 100, 1e15, 1e16, 1.5e16, 1e21, 1e22,
                             123456789012345680000.0, 9007199254740993.0, 12345678, 1e7, 1234567, 0.00012345,
                             5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 3.14 / 180, 5940.5,
                             -3532.25, 0.1 + 0.2, 1.0 / 3, 2.0 / 3, 4710, 7575};
    for (double v : values)
        QTest::addRow("%.17g", v) << v;
}

void ShortestTest::edges()
{
    QFETCH(double, value);
    QCOMPARE(written(value), reference(value));
    const auto single = float(value);
    if (std::isfinite(single))
        QCOMPARE(written(single), reference(single));
}

// Any bit pattern of a finite float or double, from a fixed seed.
void ShortestTest::randomBits()
{
    std::mt19937_64 random(14);
    for (int i = 0; i < 100000; ++i) {
        const auto d = std::bit_cast<double>(random());
        if (std::isfinite(d) && written(d) != reference(d))
            QFAIL(qPrintable(QStringLiteral("double %1: %2, not %3")
                                 .arg(d, 0, 'g', 17)
                                 .arg(QString::fromStdString(written(d)), QString::fromStdString(reference(d)))));
        const auto f = std::bit_cast<float>(std::uint32_t(random()));
        if (std::isfinite(f) && written(f) != reference(f))
            QFAIL(qPrintable(QStringLiteral("float %1: %2, not %3")
                                 .arg(double(f), 0, 'g', 9)
                                 .arg(QString::fromStdString(written(f)), QString::fromStdString(reference(f)))));
    }
}

// Twips and the run's arithmetic: halves, tenths, sums of steps, sines.
void ShortestTest::dumpLikeValues()
{
    for (int k = -8000; k <= 8000; ++k) {
        const double values[] = {k / 2.0, k / 10.0, k * (3.14 / 180), 5940.5 - k * (4710.0 / 360),
                                 1000 * std::sin(k * (3.14 / 180))};
        for (double v : values) {
            QCOMPARE(written(v), reference(v));
            QCOMPARE(written(float(v)), reference(float(v)));
        }
    }
}

QTEST_APPLESS_MAIN(ShortestTest)
#include "tst_shortest.moc"

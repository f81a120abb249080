// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// Val: the leading number of a text, as "ПРОФИЛЬ" reads the angle box.
#include "runtime/val.h"

#include <QTest>
#include <cmath>
#include <limits>

// Data-driven test: QTest calls leadingNumber once for each row that leadingNumber_data adds,
// fetching that row's text and expected value.
class ValTest : public QObject {
    Q_OBJECT
private slots:
    void leadingNumber_data();
    void leadingNumber();
};

void ValTest::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    // Expected result for rows whose number is too large for a 64-bit float: they expect infinity,
    // not an error.
    const double inf = std::numeric_limits<double>::infinity();

    // Plain numbers.
    QTest::newRow("whole") << "360" << 360.0;
    QTest::newRow("zero") << "0" << 0.0;
    QTest::newRow("leading zeros") << "0007" << 7.0;
    QTest::newRow("fraction") << "3.75" << 3.75;
    QTest::newRow("decimal tenth") << "0.1" << 0.1;
    // More digits than a double holds: the row expects the nearest 64-bit float, so the extra
    // digits are read and rounded rather than refused.
    QTest::newRow("many digits") << "3.14159265358979323846" << 3.141592653589793;
    QTest::newRow("trailing point") << "5." << 5.0;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("signed leading point") << "-.25" << -0.25;
    // Blanks and signs.
    QTest::newRow("leading blanks") << "   42" << 42.0;
    QTest::newRow("leading tab") << "\t7" << 7.0;
    QTest::newRow("blanks and tabs") << " \t 9" << 9.0;
    QTest::newRow("plus") << "+5" << 5.0;
    QTest::newRow("minus") << "-12.5" << -12.5;
    QTest::newRow("blank then sign") << "  -90" << -90.0;
    // Exponents.
    QTest::newRow("exponent e") << "1e3" << 1000.0;
    QTest::newRow("exponent E") << "1E3" << 1000.0;
    QTest::newRow("exponent plus") << "1e+2" << 100.0;
    QTest::newRow("exponent minus") << "2.5e-2" << 0.025;
    QTest::newRow("fraction only with exponent") << ".5e1" << 5.0;
    QTest::newRow("point then exponent") << "3.e2" << 300.0;
    // An "e" with no digits after it is not part of the number, so the reading stops before it:
    // "1e" gives 1, not 0.
    QTest::newRow("exponent without digits") << "1e" << 1.0;
    QTest::newRow("exponent sign without digits") << "1e+" << 1.0;
    QTest::newRow("exponent then letters") << "7E-x" << 7.0;
    // The exponent takes only whole digits: "1e5" is read and ".5" is ignored, giving 100000.
    QTest::newRow("fractional exponent stops") << "1e5.5" << 100000.0;
    // Whatever follows the number is ignored.
    QTest::newRow("trailing letters") << "90abc" << 90.0;
    QTest::newRow("trailing blank and digits") << "12 34" << 12.0;
    QTest::newRow("second point") << "1.2.3" << 1.2;
    // Only "." counts as a decimal point, so "12,5" stops at the comma and gives 12.
    QTest::newRow("comma is no decimal point") << "12,5" << 12.0;
    // The leading "0" is read as the number and "x1A" is ignored, so a hex prefix gives 0, not 26.
    QTest::newRow("hex prefix") << "0x1A" << 0.0;
    QTest::newRow("degree sign") << "45°" << 45.0;
    QTest::newRow("Cyrillic word after") << "180 градусов" << 180.0;
    // No number at all.
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blanks only") << "   " << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("Cyrillic") << "триста" << 0.0;
    QTest::newRow("sign only") << "-" << 0.0;
    QTest::newRow("point only") << "." << 0.0;
    QTest::newRow("sign and point") << "+." << 0.0;
    // A second point before any digit ends the reading with no digits, so the result is 0.
    QTest::newRow("two points") << "..5" << 0.0;
    QTest::newRow("two signs") << "--5" << 0.0;
    QTest::newRow("exponent alone") << "e5" << 0.0;
    QTest::newRow("inf is no number") << "inf" << 0.0;
    QTest::newRow("nan is no number") << "nan" << 0.0;
    QTest::newRow("letter before digits") << "x12" << 0.0;
    // Only the ASCII digits 0 to 9 count, so digits from other scripts give 0 like letters do.
    QTest::newRow("fullwidth digits") << "３６０" << 0.0;
    QTest::newRow("Arabic-Indic digits") << "٣٦٠" << 0.0;
    // Out of the range of a 64-bit float.
    QTest::newRow("huge mantissa") << QString(400, u'9') << inf;
    QTest::newRow("huge negative mantissa") << u'-' + QString(400, u'9') << -inf;
    // 10^300 lies within range, so the 301-digit text must give the same float as the literal
    // 1e300.
    QTest::newRow("long mantissa in range") << u'1' + QString(300, u'0') << 1e300;
    QTest::newRow("exponent overflow") << "1e400" << inf;
    QTest::newRow("negative overflow") << "-1e400" << -inf;
    QTest::newRow("exponent with many digits") << "1e99999999999999999999" << inf;
    // Too small to hold, so the row expects 0, not an error.
    QTest::newRow("underflow") << "1e-400" << 0.0;
    QTest::newRow("underflow, many exponent digits") << "1e-99999999999999999999" << 0.0;
    // A zero mantissa gives 0 even with an exponent that would overflow for any other digit.
    QTest::newRow("zero with huge exponent") << "0e99999" << 0.0;
    QTest::newRow("largest finite") << "1.7976931348623157e308" << 1.7976931348623157e308;
}

void ValTest::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    const double actual = rt::Val(text);
    // Exact comparison: the text and the literal name the same 64-bit float.
    QVERIFY2(actual == expected, qPrintable(QStringLiteral("Val gave %1, expected %2")
                                                .arg(actual, 0, 'g', 17)
                                                .arg(expected, 0, 'g', 17)));
}

// No QApplication is built, because these tests only call a function on strings.
QTEST_APPLESS_MAIN(ValTest)
#include "tst_val.moc"

// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// The pictures with alpha are written with straight colour that every machine
// computes alike: c * 255 / alpha rounded to nearest, halves upwards, where
// QImage's own conversion leaves a half to the processor's approximate
// reciprocal. The faint rims of the emblem are exactly such halves.
#include "imagefiles.h"

#include <QTest>

#include <cmath>

class StraightAlpha : public QObject {
    Q_OBJECT

private slots:
    void pixel_data();
    void pixel();
    void everyPremultipliedColour();
    void keepsSizeAndResolution();
};

void StraightAlpha::pixel_data()
{
    QTest::addColumn<QRgb>("premultiplied");
    QTest::addColumn<QRgb>("straight");
    QTest::newRow("opaque stays") << qRgba(12, 200, 255, 255) << qRgba(12, 200, 255, 255);
    QTest::newRow("transparent is transparent black") << qRgba(0, 0, 0, 0) << qRgba(0, 0, 0, 0);
    // 1 * 255 / 2 = 127.5 and 2 * 255 / 4 = 127.5: the emblem's outer rim.
    QTest::newRow("alpha 2, a half rounds up") << qRgba(0, 0, 1, 2) << qRgba(0, 0, 128, 2);
    QTest::newRow("alpha 4, halves round up") << qRgba(0, 1, 2, 4) << qRgba(0, 64, 128, 4);
    QTest::newRow("alpha 6: 42.5, 127.5, 212.5") << qRgba(1, 3, 5, 6) << qRgba(43, 128, 213, 6);
    QTest::newRow("alpha 1 is all or nothing") << qRgba(1, 0, 1, 1) << qRgba(255, 0, 255, 1);
    QTest::newRow("half opaque white") << qRgba(128, 128, 128, 128) << qRgba(255, 255, 255, 128);
    QTest::newRow("below a half rounds down") << qRgba(0, 0, 100, 254) << qRgba(0, 0, 100, 254);
}

void StraightAlpha::pixel()
{
    QFETCH(QRgb, premultiplied);
    QFETCH(QRgb, straight);
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.setPixel(0, 0, premultiplied);
    const QImage out = straightAlpha(image);
    QCOMPARE(out.format(), QImage::Format_ARGB32);
    QCOMPARE(QString::number(out.pixel(0, 0), 16), QString::number(straight, 16));
}

// Every channel value at every alpha, against the rounding worked out in
// double precision, where c * 255 / alpha is exact enough to tell a half.
void StraightAlpha::everyPremultipliedColour()
{
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    for (int alpha = 0; alpha < 256; ++alpha)
        for (int c = 0; c < 256; ++c) {
            const int v = std::min(c, alpha);
            image.setPixel(c, alpha, qRgba(v, 0, 0, alpha));
        }
    const QImage out = straightAlpha(image);
    for (int alpha = 1; alpha < 256; ++alpha)
        for (int c = 0; c <= alpha; ++c) {
            const int expected = int(std::floor(c * 255.0 / alpha + 0.5));
            if (qRed(out.pixel(c, alpha)) != expected || qAlpha(out.pixel(c, alpha)) != alpha)
                QFAIL(qPrintable(QStringLiteral("c %1 alpha %2: %3, not %4")
                                     .arg(c).arg(alpha).arg(qRed(out.pixel(c, alpha))).arg(expected)));
        }
}

// The PNG writer stores the resolution and the texts, so they must survive.
void StraightAlpha::keepsSizeAndResolution()
{
    QImage image(3, 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgba(10, 20, 30, 40));
    image.setDotsPerMeterX(5000);
    image.setDotsPerMeterY(6000);
    image.setText(QStringLiteral("Title"), QStringLiteral("эмблема"));
    const QImage out = straightAlpha(image);
    QCOMPARE(out.size(), QSize(3, 2));
    QCOMPARE(out.dotsPerMeterX(), 5000);
    QCOMPARE(out.dotsPerMeterY(), 6000);
    QCOMPARE(out.text(QStringLiteral("Title")), QStringLiteral("эмблема"));
    QCOMPARE(image.pixel(0, 0), qRgba(10, 20, 30, 40)); // the source is untouched
}

QTEST_GUILESS_MAIN(StraightAlpha)
#include "tst_straight_alpha.moc"

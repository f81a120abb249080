// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#include "imagefiles.h"

#include <QImageWriter>
#include <QList>
#include <QRgb>

#include <limits>

bool saveJpeg(const QImage &image, const QString &path, int quality)
{
    QImageWriter writer(path, "jpg");
    writer.setQuality(quality);
    writer.setOptimizedWrite(false);
    writer.setProgressiveScanWrite(false);
    return writer.write(image.convertToFormat(QImage::Format_RGB32));
}

bool savePng(const QImage &image, const QString &path)
{
    QImageWriter writer(path, "png");
    return writer.write(image.convertToFormat(QImage::Format_ARGB32));
}

namespace {

constexpr int paletteSize = 256;

// A 6x6x6 colour cube (index 0 is black) followed by 40 greys that fall
// between the cube's six grey levels: smooth enough for the badge's shading.
QList<QRgb> fixedPalette()
{
    QList<QRgb> palette;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.append(qRgb(r * 51, g * 51, b * 51));
    const int greys = paletteSize - int(palette.size());
    for (int i = 1; i <= greys; ++i) {
        const int level = i * 255 / (greys + 1);
        palette.append(qRgb(level, level, level));
    }
    return palette;
}

int nearestIndex(const QList<QRgb> &palette, QRgb colour)
{
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < palette.size(); ++i) {
        const int dr = qRed(colour) - qRed(palette[i]);
        const int dg = qGreen(colour) - qGreen(palette[i]);
        const int db = qBlue(colour) - qBlue(palette[i]);
        const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

void appendU8(QByteArray &out, int value) { out.append(char(value & 0xff)); }

void appendU16(QByteArray &out, int value)
{
    appendU8(out, value);
    appendU8(out, value >> 8);
}

void appendU32(QByteArray &out, qint64 value)
{
    appendU16(out, int(value & 0xffff));
    appendU16(out, int((value >> 16) & 0xffff));
}

int paddedRowBytes(int bits) { return (bits + 31) / 32 * 4; }

} // namespace

QByteArray encodeIco8(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    const QList<QRgb> palette = fixedPalette();

    const int xorRow = paddedRowBytes(width * 8);
    const int andRow = paddedRowBytes(width);
    const int headerSize = 40;
    const qint64 pixelBytes = qint64(xorRow + andRow) * height;
    const qint64 bitmapSize = headerSize + 4 * paletteSize + pixelBytes;

    QByteArray out;
    // ICONDIR: reserved, type 1 (icon), one image.
    appendU16(out, 0);
    appendU16(out, 1);
    appendU16(out, 1);
    // ICONDIRENTRY: a size of 256 is written as 0, and so is a 256-colour count.
    appendU8(out, width % 256);
    appendU8(out, height % 256);
    appendU8(out, 0);
    appendU8(out, 0);
    appendU16(out, 1);
    appendU16(out, 8);
    appendU32(out, bitmapSize);
    appendU32(out, 6 + 16);

    // BITMAPINFOHEADER: the height counts the colour rows and the mask rows.
    appendU32(out, headerSize);
    appendU32(out, width);
    appendU32(out, 2 * height);
    appendU16(out, 1);
    appendU16(out, 8);
    appendU32(out, 0);
    appendU32(out, pixelBytes);
    appendU32(out, 0);
    appendU32(out, 0);
    appendU32(out, paletteSize);
    appendU32(out, 0);
    for (QRgb colour : palette) {
        appendU8(out, qBlue(colour));
        appendU8(out, qGreen(colour));
        appendU8(out, qRed(colour));
        appendU8(out, 0);
    }

    auto transparent = [&](int x, int y) { return qAlpha(image.pixel(x, y)) < 128; };

    // Colour rows, bottom-up; transparent pixels hold black, as the mask expects.
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(xorRow, '\0');
        for (int x = 0; x < width; ++x)
            if (!transparent(x, y))
                row[x] = char(nearestIndex(palette, image.pixel(x, y)));
        out.append(row);
    }
    // Mask rows, bottom-up, most significant bit first; a set bit is transparent.
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(andRow, '\0');
        for (int x = 0; x < width; ++x)
            if (transparent(x, y))
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}

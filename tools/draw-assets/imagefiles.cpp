// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#include "imagefiles.h"

#include <QImageWriter>
#include <QList>
#include <QRgb>

#include <algorithm>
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
    return writer.write(straightAlpha(image));
}

namespace {

QRgb unpremultiplied(QRgb pixel)
{
    const int alpha = qAlpha(pixel);
    if (alpha == 0)
        return 0;
    // A channel above its alpha is not a valid premultiplied colour; it stays white.
    auto straight = [alpha](int c) { return std::min(255, (c * 255 + alpha / 2) / alpha); };
    return qRgba(straight(qRed(pixel)), straight(qGreen(pixel)), straight(qBlue(pixel)), alpha);
}

} // namespace

QImage straightAlpha(const QImage &image)
{
    // Relabelled in place (a shared image is detached first), the image keeps
    // its resolution and texts, which the PNG writer stores.
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    out.reinterpretAsFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        std::transform(line, line + out.width(), line, unpremultiplied);
    }
    return out;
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

// An icon file's headers for its one image: ICONDIR, ICONDIRENTRY and the
// image's BITMAPINFOHEADER, whose height counts the colour rows and the mask
// rows. A size of 256 is written as 0, and so is a 256-colour count.
QByteArray iconHeaders(int width, int height, int bitsPerPixel, int paletteSize, qint64 pixelBytes)
{
    const int headerSize = 40;
    const qint64 bitmapSize = headerSize + 4 * paletteSize + pixelBytes;
    QByteArray out;
    appendU16(out, 0);
    appendU16(out, 1);
    appendU16(out, 1);
    appendU8(out, width % 256);
    appendU8(out, height % 256);
    appendU8(out, 0);
    appendU8(out, 0);
    appendU16(out, 1);
    appendU16(out, bitsPerPixel);
    appendU32(out, bitmapSize);
    appendU32(out, 6 + 16);

    appendU32(out, headerSize);
    appendU32(out, width);
    appendU32(out, 2 * height);
    appendU16(out, 1);
    appendU16(out, bitsPerPixel);
    appendU32(out, 0);
    appendU32(out, pixelBytes);
    appendU32(out, 0);
    appendU32(out, 0);
    appendU32(out, paletteSize);
    appendU32(out, 0);
    return out;
}

} // namespace

QByteArray encodeIco8(const QImage &source)
{
    const QImage image = straightAlpha(source);
    const int width = image.width();
    const int height = image.height();
    const QList<QRgb> palette = fixedPalette();

    const int xorRow = paddedRowBytes(width * 8);
    const int andRow = paddedRowBytes(width);
    const qint64 pixelBytes = qint64(xorRow + andRow) * height;

    QByteArray out = iconHeaders(width, height, 8, paletteSize, pixelBytes);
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

QByteArray encodeIco32(const QImage &source)
{
    const QImage image = straightAlpha(source);
    const int width = image.width();
    const int height = image.height();

    const int andRow = paddedRowBytes(width);
    const qint64 pixelBytes = qint64(4 * width + andRow) * height;

    QByteArray out = iconHeaders(width, height, 32, 0, pixelBytes);

    // Colour rows, bottom-up, as blue, green, red and alpha (not premultiplied).
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) {
            const QRgb colour = image.pixel(x, y);
            appendU8(out, qBlue(colour));
            appendU8(out, qGreen(colour));
            appendU8(out, qRed(colour));
            appendU8(out, qAlpha(colour));
        }
    // Mask rows, bottom-up, most significant bit first; a set bit is fully transparent.
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(andRow, '\0');
        for (int x = 0; x < width; ++x)
            if (qAlpha(image.pixel(x, y)) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}

// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// spiral-find-window SHOT REFERENCE: where the picture REFERENCE (a window's
// client area, taken under X11) appears pixel for pixel in the screenshot SHOT
// (a compositor's whole output). Prints "found X Y" and ends with status 0, or
// "absent" with the place that came nearest and how many of its pixels differ,
// and ends with status 1. Colours are compared as 8-bit RGB, alpha ignored.
#include <QCoreApplication>
#include <QImage>
#include <QTextStream>

#include <cstdio>

namespace {

// How many pixels of `reference` differ from `shot` with its top-left at (x, y),
// stopping once more than `limit` do.
qint64 differing(const QImage &shot, const QImage &reference, int x, int y, qint64 limit)
{
    qint64 n = 0;
    for (int row = 0; row < reference.height(); ++row) {
        const auto *a = reinterpret_cast<const QRgb *>(shot.constScanLine(y + row)) + x;
        const auto *b = reinterpret_cast<const QRgb *>(reference.constScanLine(row));
        for (int col = 0; col < reference.width(); ++col)
            if ((a[col] ^ b[col]) & 0xFFFFFF && ++n > limit)
                return n;
    }
    return n;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    if (argc != 3) {
        out << "usage: spiral-find-window SHOT REFERENCE\n";
        return 2;
    }
    const QImage shot = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const QImage reference = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    if (shot.isNull() || reference.isNull() || reference.width() > shot.width() || reference.height() > shot.height()) {
        out << "cannot compare " << argv[1] << " (" << shot.width() << "x" << shot.height() << ") with " << argv[2]
            << " (" << reference.width() << "x" << reference.height() << ")\n";
        return 2;
    }
    const int lastX = shot.width() - reference.width(), lastY = shot.height() - reference.height();
    // Exact places first: a mismatch in the top row rules most places out at once.
    for (int y = 0; y <= lastY; ++y)
        for (int x = 0; x <= lastX; ++x)
            if (((shot.pixel(x, y) ^ reference.pixel(0, 0)) & 0xFFFFFF) == 0 && differing(shot, reference, x, y, 0) == 0) {
                out << "found " << x << " " << y << "\n";
                return 0;
            }
    // None: the place where the reference's middle row matches best, for the report.
    const int row = reference.height() / 2;
    const auto *wanted = reinterpret_cast<const QRgb *>(reference.constScanLine(row));
    int bestX = 0, bestY = 0;
    qint64 bestRow = -1;
    for (int y = 0; y <= lastY; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(shot.constScanLine(y + row));
        for (int x = 0; x <= lastX; ++x) {
            qint64 same = 0;
            for (int col = 0; col < reference.width(); col += 4)
                same += ((line[x + col] ^ wanted[col]) & 0xFFFFFF) == 0;
            if (same > bestRow) {
                bestRow = same;
                bestX = x;
                bestY = y;
            }
        }
    }
    const qint64 total = qint64(reference.width()) * reference.height();
    out << "absent; nearest at " << bestX << " " << bestY << " with "
        << differing(shot, reference, bestX, bestY, total) << " of " << total << " pixels differing\n";
    return 1;
}

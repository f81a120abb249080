// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Baseline JPEG at the given quality; returns false if the file could not be written.
bool saveJpeg(const QImage &image, const QString &path, int quality = 90);
bool savePng(const QImage &image, const QString &path);

// The image with straight (not premultiplied) alpha, each colour channel
// rounded to the nearest of c * 255 / alpha in integers, halves upwards.
// QImage's own conversion divides in single precision through the processor's
// approximate reciprocal (rcpps), whose last bits differ from one processor
// model to another; where c * 255 / alpha falls on a half, as it does at the
// faint rims of the emblem, the rounding then goes one way on one machine and
// the other way on the next. Every picture with alpha is written through this.
QImage straightAlpha(const QImage &image);

// A Windows icon holding one image, 8 bits per pixel with a fixed 256-colour
// palette; pixels less than half opaque become transparent through the AND mask.
QByteArray encodeIco8(const QImage &image);

// A Windows icon holding one image, 32 bits per pixel with its alpha channel
// (and an AND mask for readers that ignore the alpha): the high-resolution
// emblems, which need no palette.
QByteArray encodeIco32(const QImage &image);

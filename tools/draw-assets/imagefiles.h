// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Baseline JPEG at the given quality; returns false if the file could not be written.
bool saveJpeg(const QImage &image, const QString &path, int quality = 90);
bool savePng(const QImage &image, const QString &path);

// A Windows icon holding one image, 8 bits per pixel with a fixed 256-colour
// palette; pixels less than half opaque become transparent through the AND mask.
QByteArray encodeIco8(const QImage &image);

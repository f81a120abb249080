// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>

// Every picture the program ships, drawn from scratch. Same input, same pixels.
QImage drawSchematic();      // 393 x 285, the main window's background
QImage drawPlant();          // 817 x 697, the plant layout drawing
QImage drawSwirl();          // 250 x 201, the swirling flow rendering
QImage drawEmblem(int size); // size x size, ARGB, transparent outside the badge

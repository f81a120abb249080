// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>

// Every picture the program ships, drawn from scratch. Same input, same pixels.
// `scale` draws the same picture with that many pixels to each of its pixels at
// 1x, for screens of a higher device pixel ratio: the drawing code is the same,
// scaled by the painter, so lines, gradients and text are drawn at the finer
// resolution instead of being enlarged from the 1x pixels. At 1 the picture is
// the 1x artwork exactly as it always was.
QImage drawSchematic(int scale); // 393 x 285 times scale, the main window's background
QImage drawPlant(int scale);     // 817 x 697 times scale, the plant layout drawing
QImage drawSwirl(int scale);     // 250 x 201 times scale, the swirling flow rendering
QImage drawEmblem(int size);     // size x size, ARGB, transparent outside the badge

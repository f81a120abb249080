// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
#include "color.h"

#include <optional>

namespace rt {

struct FontSpec {
    const char *face;
    double points;
    bool bold;
};

// One row of a window's layout table: a control with its design values.
// Rows are listed from the top of their container's stacking order to the bottom.
struct ControlSpec {
    enum class Kind { Button, TextBox, Label, Shape, Line, PictureBox };
    Kind kind;
    const char *name;
    const char *parent = nullptr; // the picture box that holds it; nullptr: the window
    const char16_t *caption = u"";
    // Box in twips (buttons, text box, label, shapes, picture boxes).
    float left = 0, top = 0, width = 0, height = 0;
    // End points in twips (lines).
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::optional<Color> backColor = std::nullopt; // none: the default control colour
    Color foreColor = 0;                           // outline of a shape, colour of a line
    std::optional<Color> fillColor = std::nullopt; // shapes: solid fill, none: transparent
    std::optional<FontSpec> font = std::nullopt;
    int tabIndex = -1;          // -1: never takes the focus
    bool broken = false;        // dotted outline of a shape, dashed line
    int borderWidth = 1;        // lines, in pixels
    const char *picture = nullptr; // resource path: a picture box's picture, a button's emblem
};

// A window's own settings.
struct FormSpec {
    const char16_t *caption;
    float clientWidth, clientHeight; // twips
    bool sizable;
    Color backColor;
    const char *picture; // background picture drawn unscaled at the top-left; may be null
    const char *icon;
};

} // namespace rt

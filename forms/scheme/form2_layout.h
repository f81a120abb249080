// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
#include "runtime/layout.h"

#include <array>

namespace forms::scheme {

using rt::ControlSpec;
using Kind = rt::ControlSpec::Kind;

// Colours in this file put red in the low byte: 0x0000FF is red, as in form2.cpp's Red = 255, and
// 0x00FF00 is green, equal to its Green = 65280. The window cannot be resized, and its client area
// is given in the same units as the control positions below.
inline constexpr rt::FormSpec Form2Design{
    .caption = u"Основная схема",
    .clientWidth = 13125,
    .clientHeight = 10440,
    .sizable = false,
    .backColor = 0xFFFFFF,
    .picture = nullptr,
    .icon = ":/assets/emblem.ico",
};

// Both buttons share this bold serif face. Line1 starts 4 wide, and Command2_Click sets it to 1,
// after which resetHighlight does not widen it again.
inline constexpr rt::FontSpec SerifBold14{"Times New Roman", 14.25, true};

// The scheme window's controls, from the top of each container's stacking order
// to the bottom; the route lines and Picture2 lie inside Picture1.
inline constexpr std::array<ControlSpec, 6> Form2Controls{{
    {.kind = Kind::Button, .name = "Command2", .caption = u"ДЫМОСОС",
     .left = 10560, .top = 4560, .width = 2535, .height = 615, .backColor = 0x0000FF, .font = SerifBold14,
     .tabIndex = 2, .picture = ":/assets/emblem.ico"},
    {.kind = Kind::Button, .name = "Command1", .caption = u"Закрыть",
     .left = 10560, .top = 3720, .width = 2535, .height = 615, .backColor = 0x0000FF, .font = SerifBold14,
     .tabIndex = 1, .picture = ":/assets/emblem.ico"},
    {.kind = Kind::PictureBox, .name = "Picture1",
     .left = 840, .top = 120, .width = 13455, .height = 10455, .backColor = 0xFFFFFF, .tabIndex = 0,
     .picture = ":/assets/plant.jpg"},
    {.kind = Kind::PictureBox, .name = "Picture2", .parent = "Picture1",
     .left = 8040, .top = 0, .width = 3855, .height = 3015, .tabIndex = 3, .picture = ":/assets/swirl.jpg"},
    {.kind = Kind::Line, .name = "Line2", .parent = "Picture1", .x1 = 10440, .y1 = 4920, .x2 = 4680, .y2 = 6360,
     .foreColor = 0x00FF00, .borderWidth = 4},
    {.kind = Kind::Line, .name = "Line1", .parent = "Picture1", .x1 = 10680, .y1 = 5040, .x2 = 7200, .y2 = 9240,
     .foreColor = 0x0000FF, .borderWidth = 4},
}};

} // namespace forms::scheme

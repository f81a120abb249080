// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
#include "runtime/layout.h"

#include <array>

namespace forms::main {

using rt::Color;
using rt::ControlSpec;
using Kind = rt::ControlSpec::Kind;

// The caption also titles the warning ПРОФИЛЬ shows for a bad total. The client area of 11880 by
// 7065, divided by 15, is the 792 by 471 window the bench floor uses.
inline constexpr rt::FormSpec Form1Design{
    .caption = u"изменяем угол поворота",
    .clientWidth = 11880,
    .clientHeight = 7065,
    .sizable = true,
    .backColor = 0xFFFFFF,
    .picture = ":/assets/schematic.jpg",
    .icon = ":/assets/emblem.ico",
};

// SansBold8 sets the two longer captions, Command4 and Command5; SansBold9 the other buttons and
// Label1; SansBold18 only the angle box Text1.
inline constexpr rt::FontSpec SansBold8{"MS Sans Serif", 8.25, true};
inline constexpr rt::FontSpec SansBold9{"MS Sans Serif", 9.75, true};
inline constexpr rt::FontSpec SansBold18{"MS Sans Serif", 18, true};

// The outline of each of the six shapes below; Line1 alone has a colour of its own. Form_Load
// resizes from these sizes: the dampers Shape0 to Shape270 become 1/5 to 4/5 of Shape360's 1995,
// that is 399, 798, 1197 and 1596, and Shape360 then becomes 0.9 × Shape1's 1995 = 1795.5.
inline constexpr Color DarkBlue = 0xC00000;

// The main window's controls, from the top of the stacking order to the bottom.
inline constexpr std::array<ControlSpec, 14> Form1Controls{{
    {.kind = Kind::Button, .name = "Command4", .caption = u"Основная схема",
     .left = 120, .top = 5520, .width = 1935, .height = 495, .backColor = 0xC0FFC0, .font = SansBold8, .tabIndex = 6},
    {.kind = Kind::Button, .name = "Command5", .caption = u" Дросселирование",
     .left = 120, .top = 4320, .width = 1935, .height = 495, .backColor = 0xC0FFC0, .font = SansBold8, .tabIndex = 5},
    {.kind = Kind::Button, .name = "Command3", .caption = u"ВЫХОД",
     .left = 120, .top = 6120, .width = 1935, .height = 495, .backColor = 0x0000FF, .font = SansBold9, .tabIndex = 4},
    {.kind = Kind::TextBox, .name = "Text1", .caption = u"360",
     .left = 6720, .top = 240, .width = 975, .height = 495, .backColor = 0xC0E0FF, .font = SansBold18, .tabIndex = 3},
    {.kind = Kind::Button, .name = "Command2", .caption = u"ОЧИСТИТЬ",
     .left = 120, .top = 4920, .width = 1935, .height = 495, .backColor = 0xC0FFC0, .font = SansBold9, .tabIndex = 1},
    {.kind = Kind::Button, .name = "Command1", .caption = u"ПРОФИЛЬ",
     .left = 120, .top = 3720, .width = 1935, .height = 495, .backColor = 0x80FF80, .font = SansBold9, .tabIndex = 0},
    {.kind = Kind::Shape, .name = "Shape270", .left = 0, .top = 4800, .width = 315, .height = 435,
     .foreColor = DarkBlue, .fillColor = 0x0080FF, .broken = true},
    {.kind = Kind::Shape, .name = "Shape180", .left = 0, .top = 4440, .width = 315, .height = 435,
     .foreColor = DarkBlue, .fillColor = 0x000080, .broken = true},
    {.kind = Kind::Shape, .name = "Shape90", .left = 0, .top = 4080, .width = 315, .height = 435,
     .foreColor = DarkBlue, .fillColor = 0x0000C0, .broken = true},
    {.kind = Kind::Shape, .name = "Shape0", .left = 0, .top = 3720, .width = 315, .height = 435,
     .foreColor = DarkBlue, .fillColor = 0x0000FF, .broken = true},
    {.kind = Kind::Shape, .name = "Shape360", .left = 240, .top = 3720, .width = 1995, .height = 1995,
     .foreColor = DarkBlue, .fillColor = 0x00FFFF, .broken = true},
    {.kind = Kind::Label, .name = "Label1", .caption = u"Указать угол поворота",
     .left = 5880, .top = 0, .width = 2655, .height = 255, .backColor = 0x80FF80, .font = SansBold9, .tabIndex = -1},
    {.kind = Kind::Shape, .name = "Shape1", .left = 8640, .top = 240, .width = 1995, .height = 1995,
     .foreColor = DarkBlue, .broken = true},
    {.kind = Kind::Line, .name = "Line1", .x1 = 11520, .y1 = 1440, .x2 = 6840, .y2 = 6120,
     .foreColor = 0xFF0000, .broken = true, .borderWidth = 1},
}};

} // namespace forms::main

// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once
#include "runtime/number.h"

#include <cstdint>

namespace forms::main {

using rt::Number;

// The main window's scene variables: the geometry of the last profile run and
// the disk-centre positions it left for the dampers. Numbers start unset.
struct SceneVariables {
    Number CENTER_X;        // 32-bit float once set
    Number CENTER_Y;        // 32-bit float once set
    Number DLINA_X;         // whole number once set, always equal to DLINA_Y
    std::int64_t DLINA_Y = 0; // whole; no 16-bit limit, so any window height works
    Number CIKL;            // 64-bit float once set
    Number DX;              // 64-bit float once set
    Number DY;              // 64-bit float once set
    Number I;               // whole values once set
    Number RADIUS;          // 32-bit float once set
    std::int16_t SHAG = 0;
    Number zagluska_x360;
    Number zagluska_y360;
    Number zagluska_x0;
    Number zagluska_y0;
    Number zagluska_x90;
    Number zagluska_y90;
    Number zagluska_x180;
    Number zagluska_y180;
    Number zagluska_x270;
    Number zagluska_y270;
};

} // namespace forms::main

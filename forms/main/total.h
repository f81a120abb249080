// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once

namespace forms::main {

// The total rotation a profile run accepts, in degrees: from 1 to 360 inclusive.
// Anything else, NaN included, is refused before the run changes anything.
inline bool totalIsValid(double total) { return total >= 1 && total <= 360; }

} // namespace forms::main

// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// Windows always gives a program its screen.
#include "display.h"

namespace app {

bool displayAvailable() { return true; }

} // namespace app

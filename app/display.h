// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once

namespace app {

// Whether the program has a screen to show its windows on. Where it has none,
// says so on standard error, with how to run it without one.
bool displayAvailable();

} // namespace app

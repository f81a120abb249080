// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT
#pragma once
#include <string>

// The shortest text that reads back to the same value, in the form
// std::to_chars(first, last, value) gives it: "%f" or "%e" style, whichever
// is shorter, "%f" on a tie. Finite values only.
namespace shortest {

void append(std::string &out, float value);
void append(std::string &out, double value);

} // namespace shortest

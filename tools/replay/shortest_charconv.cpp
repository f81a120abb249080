// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

// Where the standard library can write floating-point numbers itself.
#include "shortest.h"

#include <charconv>

namespace shortest {
namespace {

template <class T> void appendCharconv(std::string &out, T value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

} // namespace

void append(std::string &out, float value) { appendCharconv(out, value); }
void append(std::string &out, double value) { appendCharconv(out, value); }

} // namespace shortest

// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#include "binary_stdio.h"

// POSIX streams carry bytes unchanged already.
void useBinaryStdio() {}

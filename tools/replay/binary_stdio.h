// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once

// Makes standard input and output carry bytes unchanged, as they do on Linux:
// commands are read and dumps written as UTF-8 whatever the system's code
// page, with no line-end translation and no end of input at a Ctrl+Z byte.
void useBinaryStdio();

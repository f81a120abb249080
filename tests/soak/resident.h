// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#pragma once

// The memory this process has in use, in bytes, from the system's own account
// of its resident set (its working set on Windows), or -1 where that cannot be
// read. Free memory that the allocator keeps for reuse is handed back first,
// where the allocator can, so that a freed 1.4 MiB drawing buffer does not
// stay resident in one reading and not in the next.
long long residentBytes();

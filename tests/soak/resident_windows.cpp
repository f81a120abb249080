// SPDX-FileCopyrightText: 2026 The spiral-insert authors
// SPDX-License-Identifier: MIT

#include "resident.h"

#include <malloc.h>
#include <windows.h>
#include <psapi.h>

long long residentBytes()
{
    // Hands unused heap back to the system before the working set is read.
    _heapmin();
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return -1;
    // WorkingSetSize is already in bytes, so it needs no scaling.
    return static_cast<long long>(counters.WorkingSetSize);
}

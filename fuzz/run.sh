#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The spiral-insert authors
# SPDX-License-Identifier: MIT

# Builds the fuzz target with clang and fuzzes the typed total for a bounded
# time: fuzz/run.sh [SECONDS] (60 by default). Starts from the seed corpus in
# fuzz/corpus; what the fuzzer learns goes to build/fuzz/corpus, and a failing
# input to build/fuzz/, never into the repository. Any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j2
mkdir -p build/fuzz/corpus
build/fuzz/fuzz/fuzz_total -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -artifact_prefix=build/fuzz/ build/fuzz/corpus fuzz/corpus 2>&1 |
  grep -v -e '^#[0-9]' -e '^INFO: ' -e '^ *"' -e 'dictionary' # progress lines; the findings and final figures stay

#!/usr/bin/env bash
# Sets up a fresh machine, checks formatting, builds with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
files=$(git ls-files '*.cpp' '*.h')
if [ -n "$files" ]; then clang-format --dry-run --Werror $files; fi
scripts/build.sh -DTAGSMITH_WERROR=ON
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j2

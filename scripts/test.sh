#!/usr/bin/env bash
# Sets up a fresh machine, checks formatting, builds with warnings as errors and runs every
# test, then runs them again in a build with AddressSanitizer and UndefinedBehaviorSanitizer,
# and once more in a build on Qt's public API alone.
# The tests that need a real X server and window manager (label x11) run under Xvfb, and last
# every fuzz target runs for a few seconds from its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/build-dir.sh
export BUILD_DIR
scripts/deps.sh
files=$(git ls-files '*.cpp' '*.h')
if [ -n "$files" ]; then clang-format --dry-run --Werror $files; fi
export QT_QPA_PLATFORM=offscreen
# Every tagsmith a test starts keeps to its own window unless the test says otherwise.
export TAGSMITH_NEW_WINDOW=1
# Line tables are debug information enough for the tests' reports, and much cheaper to make.
scripts/build.sh -DTAGSMITH_WERROR=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
scripts/check-install.sh
# The sanitizer build runs the tests only: no benchmarks, line tables for its reports, and each
# target's files compiled a batch at a time (a unity build), in half the time. The build above
# compiles every file on its own.
BUILD_DIR=$SANITIZE_DIR BUILD_TYPE=Debug scripts/build.sh -DTAGSMITH_WERROR=ON -DTAGSMITH_SANITIZE=ON \
    -DTAGSMITH_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_UNITY_BUILD=ON
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --test-dir "$SANITIZE_DIR" -j2 -LE x11 --output-on-failure
# A short soak walk: a few thousand random steps through the whole editor from a fixed seed,
# checked after each (scripts/soak.sh runs it for longer from a random seed).
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 "$SANITIZE_DIR"/tests/soak/soak_walk --seed 1 --steps 2000
ctest --test-dir "$BUILD_DIR" -LE x11 --output-on-failure -j2
# The same program on Qt's public API alone, its text engine without the fast paths that use
# Qt's private text classes: it builds on any Qt 6, and its tests prove the public paths do what
# the fast ones do. Tests only, a unity build, as the sanitizer build.
BUILD_DIR=$PUBLIC_QT_DIR scripts/build.sh -DTAGSMITH_WERROR=ON -DTAGSMITH_PUBLIC_QT=ON \
    -DTAGSMITH_BENCH=OFF "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DCMAKE_UNITY_BUILD=ON
ctest --test-dir "$PUBLIC_QT_DIR" -LE x11 --output-on-failure -j2
xvfb-run -a -s "-screen 0 1280x1024x24" scripts/x11-tests.sh
scripts/fuzz.sh -max_total_time=8

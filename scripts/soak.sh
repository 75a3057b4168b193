#!/usr/bin/env bash
# Runs the soak walk (a random walk through the whole editor, checked after every step) for
# MINUTES minutes in the sanitizer build, with a random seed that it prints first: a walk that
# fails prints the seed and its last steps, and `soak_walk --seed N --steps N` replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:?usage: scripts/soak.sh MINUTES}
. scripts/build-dir.sh
# The sanitizer build exactly as scripts/test.sh makes it; only the walk is brought up to date.
cmake -S . -B "$SANITIZE_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAGSMITH_WERROR=ON \
    -DTAGSMITH_SANITIZE=ON -DTAGSMITH_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_UNITY_BUILD=ON
cmake --build "$SANITIZE_DIR" --target soak_walk
seed=$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')
echo "soak walk: $minutes minutes from seed $seed"
QT_QPA_PLATFORM=offscreen UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$SANITIZE_DIR"/tests/soak/soak_walk --seed "$seed" --minutes "$minutes"

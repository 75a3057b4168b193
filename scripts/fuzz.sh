#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build/fuzzers (under BUILD_DIR) and runs each from its seed corpus
# in fuzz/corpus/ with the given libFuzzer options, e.g. -max_total_time=8 for a short run or
# -runs=1000000 for a long one. New inputs go to a scratch folder, never into the repository;
# an input that fails is kept in the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/build-dir.sh
cmake -S . -B "$FUZZ_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DTAGSMITH_FUZZ=ON -DTAGSMITH_WERROR=ON
cmake --build "$FUZZ_DIR" --target fuzz
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for corpus in fuzz/corpus/*/; do
    name=$(basename "$corpus")
    mkdir -p "$scratch/$name"
    echo "fuzz_$name $*"
    dict=()
    if [ -f "fuzz/$name.dict" ]; then dict=(-dict="fuzz/$name.dict"); fi
    "$FUZZ_DIR/fuzz/fuzz_$name" -timeout=10 -artifact_prefix="$FUZZ_DIR/" "${dict[@]}" "$@" \
        "$scratch/$name" "$corpus"
done

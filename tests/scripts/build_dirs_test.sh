#!/usr/bin/env bash
# The scripts' build folders follow BUILD_DIR, relative or absolute, and the package step asks
# the package manager nothing once every package is installed (as it is by the time the tests
# run: scripts/test.sh installs them first).
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
cd "$repo"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
check() { # BUILD_DIR value, expected build folder
    local got
    got=$(if [ -n "$1" ]; then export BUILD_DIR=$1; else unset BUILD_DIR; fi
        . scripts/build-dir.sh
        echo "$BUILD_DIR|$SANITIZE_DIR|$FUZZ_DIR")
    [ "$got" = "$2|$2/sanitizer|$2/fuzzers" ] || fail "BUILD_DIR='$1' gave $got"
}
check "" "$repo/build"
check "out/release" "$repo/out/release"
check "/var/tmp/tagsmith-build" "/var/tmp/tagsmith-build"

# The program run.sh starts is the one in the build folder, however BUILD_DIR was given.
grep -q 'exec "$BUILD_DIR/editor/tagsmith"' scripts/run.sh || fail "run.sh starts another program"

# A package manager that must not be asked: it records being called, and fails.
stub=$(mktemp -d)
trap 'rm -rf "$stub"' EXIT
for tool in apt-get sudo; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/called"\nexit 1\n' "$tool" "$stub" >"$stub/$tool"
    chmod +x "$stub/$tool"
done
PATH=$stub:$PATH scripts/deps.sh || fail "deps.sh failed with every package installed"
[ ! -e "$stub/called" ] || fail "deps.sh asked the package manager: $(cat "$stub/called")"
echo "build folders and package step checked"

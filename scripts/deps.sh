#!/usr/bin/env bash
# Installs every Debian package the build, the tests, the fuzz targets and the benchmarks need,
# and the npm package of the checker of current HTML the tests run over the pages the program
# writes (pinned in tools/html-check/package-lock.json). When all of it is installed already it
# asks the network nothing.
set -euo pipefail
packages=(
    cmake ninja-build pkgconf g++ clang-format
    qt6-base-dev qt6-base-private-dev libgl-dev libx11-dev libicu-dev libtidy-dev
    libgtest-dev googletest libbenchmark-dev unrtf
    # The HTML5 parser the tests, the differential fuzz target and the benchmark check the site
    # check's own reader of pages against; the program itself does not link it.
    libgumbo-dev
    xvfb xauth openbox xdotool x11-utils poppler-utils desktop-file-utils fonts-dejavu-core
    chromium
    clang libclang-rt-14-dev appstream lintian dpkg-dev file
)
# Node.js and npm may come from elsewhere than Debian (their npm then comes with them).
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    packages+=(nodejs npm)
fi
missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update
    $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

check=$(cd "$(dirname "$0")/../tools/html-check" && pwd)
if ! cmp -s "$check/package-lock.json" "$check/node_modules/.tagsmith-lock"; then
    npm ci --prefix "$check" --no-audit --no-fund
    cp "$check/package-lock.json" "$check/node_modules/.tagsmith-lock"
fi

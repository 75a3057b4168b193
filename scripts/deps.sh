#!/usr/bin/env bash
# Installs every Debian package the build, the tests, the fuzz targets and the benchmarks need.
# When every one of them is installed already it asks the network nothing.
set -euo pipefail
packages=(
    cmake ninja-build pkgconf g++ clang-format
    qt6-base-dev qt6-base-private-dev libgl-dev libx11-dev libicu-dev
    libgtest-dev googletest libbenchmark-dev unrtf
    xvfb xauth openbox xdotool x11-utils poppler-utils desktop-file-utils fonts-dejavu-core
    clang libclang-rt-14-dev appstream lintian dpkg-dev file
)
missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Renders the application icon's PNG sizes from its SVG (needs rsvg-convert, from librsvg2-bin).
# The PNGs are kept in the repository, so that a build needs no SVG renderer: run this after
# changing the SVG.
set -euo pipefail
cd "$(dirname "$0")/../editor/desktop/icons"
for size in 16 24 32 48 64 128 256; do
    mkdir -p "$size"
    rsvg-convert -w "$size" -h "$size" tagsmith.svg -o "$size/tagsmith.png"
done

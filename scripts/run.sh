#!/usr/bin/env bash
# Sets up a fresh machine, builds Tagsmith and starts it with any file names given (relative
# names are taken from the folder the script was started in).
set -euo pipefail
here=$(pwd)
cd "$(dirname "$0")/.."
. scripts/build-dir.sh
export BUILD_DIR
scripts/deps.sh
scripts/build.sh
cd "$here"
exec "$BUILD_DIR/editor/tagsmith" "$@"

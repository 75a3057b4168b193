#!/usr/bin/env bash
# Sets up a fresh machine, builds Tagsmith and starts it with any file names given (relative
# names are taken from the folder the script was started in).
set -euo pipefail
here=$(pwd)
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
scripts/deps.sh
scripts/build.sh
cd "$here"
exec "$repo/${BUILD_DIR:-build}/editor/tagsmith" "$@"

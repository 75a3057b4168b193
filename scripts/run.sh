#!/usr/bin/env bash
# Sets up a fresh machine, builds Tagsmith and starts it with any file names given.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
exec build/editor/tagsmith "$@"

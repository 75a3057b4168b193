#!/usr/bin/env bash
# Checks pages with the independent checker of current HTML (html-validate, installed by
# scripts/deps.sh) and the repository's rules (.htmlvalidate.json); exit 0 when no page has an
# error. Arguments: pages, or folders whose *.html pages are checked.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
checker=$root/tools/html-check/node_modules/.bin/html-validate
if [ ! -x "$checker" ]; then
    echo "html-check: the checker is not installed; run scripts/deps.sh" >&2
    exit 1
fi
shopt -s nullglob
pages=()
for a in "$@"; do
    if [ -d "$a" ]; then pages+=("$a"/*.html); else pages+=("$a"); fi
done
if [ ${#pages[@]} -eq 0 ]; then
    echo "html-check: no pages to check" >&2
    exit 1
fi
"$checker" --config "$root/.htmlvalidate.json" --formatter text "${pages[@]}"
echo "html-check: ${#pages[@]} pages, no errors"

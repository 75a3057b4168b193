#!/usr/bin/env bash
# Runs the tests that need a real X server and a window manager: call it under xvfb-run
# (scripts/test.sh does). Starts openbox on the display, waits until it manages windows, runs
# the tests labelled x11, then stops openbox and runs the tests that must also hold without a
# window manager (suite KeyboardFocus) once more. Extra arguments go to the first ctest run.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/build-dir.sh
if [ -z "${DISPLAY:-}" ]; then
    echo "no X display: run this under xvfb-run" >&2
    exit 1
fi
# Keep openbox away from the user's own configuration and session.
wm_home=$(mktemp -d)
stop_wm() {
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
}
trap 'stop_wm; rm -rf "$wm_home"' EXIT
HOME=$wm_home XDG_CONFIG_HOME=$wm_home openbox --sm-disable &
wm=$!
for _ in $(seq 100); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        break
    fi
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || {
    echo "openbox did not start" >&2
    exit 1
}
unset QT_QPA_PLATFORM
ctest --test-dir "$BUILD_DIR" -L x11 --output-on-failure "$@"
stop_wm
TAGSMITH_X11_NO_WM=1 ctest --test-dir "$BUILD_DIR" -L x11 -R '^KeyboardFocus\.' --output-on-failure

#!/usr/bin/env bash
# Runs a test program on an X server and a window manager of its own (Xvfb and openbox, on a
# free display, with their files in a folder of their own), for the suites that need a real
# window manager's stacking. Without Xvfb, openbox or xprop it says so and runs the program
# offscreen, where those suites skip.
set -euo pipefail
program="$1"
shift
for tool in Xvfb openbox xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "under_window_manager.sh: no $tool (scripts/setup installs it): the suite skips" >&2
    exec "$program" "$@"
  fi
done
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
# Waits for a condition, a hang guard its only bound.
await() {
  for _ in $(seq 600); do
    "$@" && return 0
    sleep 0.1
  done
  echo "under_window_manager.sh: gave up waiting for: $*" >&2
  return 1
}
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
await test -s "$work/display"
export DISPLAY=":$(head -n 1 "$work/display")"
HOME="$work" XDG_CONFIG_HOME="$work" XDG_CACHE_HOME="$work" XDG_DATA_HOME="$work" \
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
await sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'
XDG_RUNTIME_DIR="$work" WICK_TEST_QPA=xcb "$program" "$@"

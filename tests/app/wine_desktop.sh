#!/usr/bin/env bash
# Runs a cross-built test program under Wine with its X11 driver on a
# virtual display of its own, where windows are real X windows (no window
# manager: Wine manages them itself), in a prefix of its own kept in the
# build folder. Output goes to the caller; Wine's background processes get
# /dev/null and end with the run.
#   wine_desktop.sh PREFIX PROGRAM [ARGS...]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
. "$top/scripts/lib/virtual-display.sh"
. "$top/scripts/lib/wine-prefix.sh"
work=$(mktemp -d)
wine_prefix_use "$1" "$work/wine.log"
shift
pids=()
cleanup() {
  wine_server_stop
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

start_virtual_display "$work"
wine_prefix_make
wine_server_start
wine_unmanaged_windows
wine_cmd "$wine64" "$@" </dev/null 2>&1 | tr -d '\r'

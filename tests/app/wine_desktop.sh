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
export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml,winemenubuilder.exe='
shift
wine64=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
work=$(mktemp -d)
pids=()
cleanup() {
  "$wineserver" -k >/dev/null 2>&1 || true
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

start_virtual_display "$work"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  "$wine64" wineboot -i </dev/null >/dev/null 2>&1
  "$wineserver" -w >/dev/null 2>&1 || true
fi
"$wineserver" -p </dev/null >/dev/null 2>&1
"$wine64" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
"$wine64" "$@" </dev/null 2>&1 | tr -d '\r'

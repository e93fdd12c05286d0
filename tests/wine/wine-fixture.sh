#!/usr/bin/env bash
# Starts (start) or stops (stop) the wineserver that the cross-built tests
# share, in the prefix of their environment (WINEPREFIX), with the null
# graphics driver so that hidden windows work headless. Wine's output goes
# to a log file beside the prefix, never to the test runner: Wine's
# background processes would hold its pipes open. When the set-up fails,
# the log is shown and the start fails, so that no test runs on a Wine that
# is not there.
set -u
action=$1
: "${WINEPREFIX:?}"
top=$(cd "$(dirname "$0")/../.." && pwd)
. "$top/scripts/lib/wine-prefix.sh"
log="${WINEPREFIX%/}.fixture.log"

case "$action" in
  start)
    wine_prefix_use "$WINEPREFIX" "$log"
    wine_prefix_make || exit 1
    wine_null_graphics || exit 1
    wine_server_start || exit 1
    wine_quiet "$wine64" cmd /c exit 0 || { wine_failed "running a program"; exit 1; }
    ;;
  stop)
    # Nothing to stop is no fault; the start's log stays to be read.
    wine_prefix_use "$WINEPREFIX"
    wine_server_stop
    ;;
  *) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac
exit 0

#!/usr/bin/env bash
# Starts (start) or stops (stop) the wineserver that the cross-built tests
# share, in the prefix of their environment (WINEPREFIX), with the null
# graphics driver so that hidden windows work headless; trust-ca PEM makes a
# CA one of the prefix's trusted roots (the tests' MariaDB server's, so that
# TLS through the system's store is seen under Wine). Wine's output goes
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
  trust-ca)
    # Each server start makes a new CA: the one trusted before goes.
    wine_prefix_use "$WINEPREFIX" "$log.trust-ca"
    trusted="${WINEPREFIX%/}.trusted-ca"
    [ ! -s "$trusted" ] || wine_quiet "$wine64" reg delete "$(cat "$trusted")" /f || true
    wine_trust_root_ca "${2:?usage: $0 trust-ca PEM}" || exit 1
    wine_root_ca_key "$2" >"$trusted"
    ;;
  stop)
    # Nothing to stop is no fault; the start's log stays to be read.
    wine_prefix_use "$WINEPREFIX"
    wine_server_stop
    ;;
  *) echo "usage: $0 start|stop|trust-ca PEM" >&2; exit 2 ;;
esac
exit 0

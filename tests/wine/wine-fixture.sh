#!/usr/bin/env bash
# Starts (start) or stops (stop) the wineserver that the cross-built tests
# share, with a prefix of their own and the null graphics driver so that
# hidden windows work headless. Wine's output goes to a log file beside the
# prefix, never to the test runner: Wine's background processes would hold
# its pipes open. When the set-up fails, the log is shown and the start
# fails, so that no test runs on a Wine that is not there.
set -u
action=$1
: "${WINEPREFIX:?}"
wine64=${AEROTRACE_WINE64:-/usr/lib/wine/wine64}
wineserver=$(dirname "$wine64")/wineserver
[ -x "$wineserver" ] || wineserver=wineserver
log="${WINEPREFIX%/}.fixture.log"

quiet() { "$@" </dev/null >>"$log" 2>&1; }

failed() {
  echo "wine-fixture: $1 failed; Wine said ($log):" >&2
  cat "$log" >&2
  exit 1
}

case "$action" in
  start)
    mkdir -p "$WINEPREFIX" || exit 1
    : >"$log"
    # Fails when a server already runs for the prefix, which is as good.
    quiet "$wineserver" -p
    quiet "$wine64" wineboot -i || failed "making the prefix"
    quiet "$wine64" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f ||
      failed "choosing the null graphics driver"
    # The driver is read when the server starts: start it again.
    quiet "$wineserver" -k
    quiet "$wineserver" -w
    quiet "$wineserver" -p || failed "starting the wineserver"
    quiet "$wine64" cmd /c exit 0 || failed "running a program under Wine"
    ;;
  stop)
    # Nothing to stop is no fault.
    quiet "$wineserver" -k
    quiet "$wineserver" -w
    ;;
  *) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac
exit 0

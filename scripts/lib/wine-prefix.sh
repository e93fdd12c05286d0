# shellcheck shell=bash
# Sourced by the scripts that run the cross-built programs under Wine: the
# tests' fixture, the Wine desktop tests, the package test, the Windows
# flight and the idle benchmark. Each keeps a prefix of its own and a
# wineserver that it starts and stops itself, so that no Wine process
# outlives the run or holds a caller's pipes.
#
#   wine_prefix_use PREFIX [LOG]  the prefix, and the file that Wine's own
#                                 output goes to (default /dev/null)
#   wine_clean_environment HOME   Wine's processes get only HOME, DISPLAY
#                                 and Wine's settings, as on a fresh machine
#   wine_prefix_make              makes the prefix when it is not there yet
#   wine_null_graphics            Wine's null driver: hidden windows work
#                                 without a display (needs a server start)
#   wine_unmanaged_windows        Wine's X11 driver manages the windows
#   wine_reg_set KEY NAME VALUE / wine_reg_delete KEY NAME
#   wine_pilot_vid VID            the pilot's VID where the program keeps it
#   wine_pilot_setting NAME VALUE one of the pilot's other settings beside it
#   wine_trust_root_ca PEM        a CA certificate among the prefix's trusted
#                                 roots, as Windows keeps them in the registry
#   wine_server_start [--foreground]  a fresh wineserver that stays until
#                                 wine_server_stop; in the foreground its
#                                 process is $wine_server_pid
#   wine_server_stop              ends it and every Windows process in it
#                                 (nothing before wine_prefix_use)
#   wine_cmd [VAR=VALUE...] PROGRAM [ARGS...]  PROGRAM ("$wine64",
#                                 "$wineserver", ...) in the prefix
# A step that fails says so with Wine's output, and returns non-zero.

wine64=${AEROTRACE_WINE64:-/usr/lib/wine/wine64}
wineserver=$(dirname "$wine64")/wineserver
[ -x "$wineserver" ] || wineserver=wineserver
wine_prefix=""
wine_log=/dev/null
wine_home=""
wine_server_pid=""

wine_prefix_use() {  # wine_prefix_use PREFIX [LOG]
  wine_prefix=$1
  export WINEPREFIX=$1 WINEDEBUG=-all
  # No Mono or Gecko installers, and no menu entries on the build machine.
  export WINEDLLOVERRIDES='mscoree,mshtml,winemenubuilder.exe='
  wine_log=${2:-/dev/null}
  [ "$wine_log" = /dev/null ] || : >"$wine_log"
}

wine_clean_environment() {  # wine_clean_environment HOME
  wine_home=$1
}

# env's arguments for a process in the prefix, in wine_env; DISPLAY as it
# is now, since the virtual display may start after the prefix is chosen.
wine_env_args() {
  wine_env=()
  [ -z "$wine_home" ] || wine_env=(-i HOME="$wine_home" ${DISPLAY:+"DISPLAY=$DISPLAY"}
    WINEPREFIX="$WINEPREFIX" WINEDEBUG=-all WINEDLLOVERRIDES="$WINEDLLOVERRIDES")
}

wine_cmd() {  # wine_cmd [VAR=VALUE...] PROGRAM [ARGS...]
  wine_env_args
  env "${wine_env[@]}" "$@"
}

# Wine's own commands: no input, output to the log.
wine_quiet() { wine_cmd "$@" </dev/null >>"$wine_log" 2>&1; }

wine_failed() {  # wine_failed WHAT
  echo "${0##*/}: $1 failed under Wine${WINEPREFIX:+ (prefix $WINEPREFIX)}" >&2
  if [ "$wine_log" != /dev/null ]; then
    echo "Wine said ($wine_log):" >&2
    cat "$wine_log" >&2
  fi
  return 1
}

wine_prefix_make() {
  [ -f "$WINEPREFIX/system.reg" ] && return 0
  mkdir -p "$WINEPREFIX" || return 1
  wine_quiet "$wine64" wineboot -i || { wine_failed "making the prefix"; return 1; }
  # wineboot's own server ends by itself: wait for it before another starts.
  wine_quiet "$wineserver" -w || true
}

wine_reg_set() {  # wine_reg_set KEY NAME VALUE
  wine_quiet "$wine64" reg add "$1" /v "$2" /d "$3" /f || { wine_failed "setting $1\\$2"; return 1; }
}

wine_reg_delete() {  # wine_reg_delete KEY NAME; a value not there is no fault
  wine_quiet "$wine64" reg delete "$1" /v "$2" /f || true
}

wine_pilot_vid() {  # wine_pilot_vid VID
  wine_pilot_setting VID "$1"
}

wine_pilot_setting() {  # wine_pilot_setting NAME VALUE: a setting beside the VID
  wine_reg_set 'HKCU\Software\ORVANTAESTRIA\Aerotrace' "$1" "$2"
}

# A root certificate as Windows keeps it in the registry: a key named for
# its SHA-1, whose value Blob holds the certificate as one property: a
# header of three little-endian words (the property 32, 1, the length) and
# the DER.
wine_root_ca_key() {  # wine_root_ca_key PEM: the registry key of its root entry
  local sha
  sha=$(openssl x509 -in "$1" -noout -fingerprint -sha1 | sed 's/.*=//; s/://g') || return 1
  echo "HKLM\\Software\\Microsoft\\SystemCertificates\\Root\\Certificates\\$sha"
}

wine_trust_root_ca() {  # wine_trust_root_ca PEM
  local der key len header
  der=$(openssl x509 -in "$1" -outform DER | od -An -v -tx1 | tr -d ' \n') &&
    key=$(wine_root_ca_key "$1") ||
    { echo "${0##*/}: cannot read the certificate $1" >&2; return 1; }
  len=$(printf '%08x' $((${#der} / 2)))
  header=2000000001000000${len:6:2}${len:4:2}${len:2:2}${len:0:2}
  wine_quiet "$wine64" reg add "$key" /v Blob /t REG_BINARY /d "$header$der" /f ||
    { wine_failed "trusting the CA $1"; return 1; }
}

wine_null_graphics() {
  wine_reg_set 'HKCU\Software\Wine\Drivers' Graphics null
}

# Without a window manager on the virtual display Wine would wait for one,
# two seconds each time a window hides.
wine_unmanaged_windows() {
  wine_reg_set 'HKCU\Software\Wine\X11 Driver' Managed N
}

# Any server of the prefix goes first: the graphics driver is read when the
# server starts, and a server left by an earlier run is not ours to keep.
wine_server_start() {  # wine_server_start [--foreground]
  wine_server_stop
  if [ "${1:-}" = --foreground ]; then
    # Not through wine_cmd: the job's process must be the server itself.
    wine_env_args
    env "${wine_env[@]}" "$wineserver" -f -p </dev/null >>"$wine_log" 2>&1 &
    # shellcheck disable=SC2034 # the caller's to measure
    wine_server_pid=$!
  else
    wine_quiet "$wineserver" -p || { wine_failed "starting the wineserver"; return 1; }
  fi
}

# Before a prefix is chosen there is nothing of ours to stop, and a
# WINEPREFIX of the caller's, or none (~/.wine), is not ours to stop.
wine_server_stop() {
  [ -n "$wine_prefix" ] || return 0
  wine_quiet "$wineserver" -k || true
  wine_quiet "$wineserver" -w || true
}

#!/usr/bin/env bash
# The Windows package as a pilot gets it: made by scripts/package with the
# tours database of a MariaDB server, unpacked into an empty folder and run
# from there under Wine with a clean environment, in a fresh prefix, on a
# virtual display of its own, over aerotrace-simulator.exe.
#   run_package.sh TOP BUILD OUT MARIADB_DIR FLIGHT
# OUT then holds the zip, the unpacked folder, the program's event log
# (events.jsonl), its screenshots, Wine's record of the DLLs it loaded
# (loaddll.txt) and the package's file list (files.txt); the checks are
# package_test's. Fails only when the package cannot be made or run.
set -euo pipefail
top=$1
build=$2
out=$3
mariadb_dir=$4
flight=$5
. "$top/scripts/lib/virtual-display.sh"
wine64=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver

rm -rf "$out"
mkdir -p "$out/unpacked" "$out/home"
pids=()
prefix=$out/prefix
# Only what Wine itself needs (no Mono or Gecko installers in the fresh
# prefix): nothing of the build reaches the program.
clean() {
  env -i HOME="$out/home" DISPLAY="$DISPLAY" WINEPREFIX="$prefix" \
    WINEDLLOVERRIDES='mscoree,mshtml,winemenubuilder.exe=' "$@"
}
cleanup() {
  clean "$wineserver" -k >/dev/null 2>&1 || true
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$prefix"
}
trap cleanup EXIT

# The demo tours in a database of their own on the fixture's server.
sql() { mariadb --no-defaults --socket="$mariadb_dir/sock" -uroot "$@"; }
sql -e 'DROP DATABASE IF EXISTS package_tours; CREATE DATABASE package_tours CHARACTER SET latin1'
cat "$top/sql/mysql/schema.sql" "$top/sql/mysql/grants.sql" "$top/sql/seed/demo.sql" | sql package_tours
port=$(sed -n 's/^port=//p' "$mariadb_dir/env")

zip=$("$top/scripts/package" windows --build "$build" --out "$out" \
        --tours-url "mysql://aerotrace:app-pw@127.0.0.1:$port/package_tours" | tail -n1)
(cd "$out/unpacked" && cmake -E tar xf "$zip")
app=$(find "$out/unpacked" -mindepth 1 -maxdepth 1 -type d)
(cd "$app" && find . -type f | sed 's|^\./||' | sort) >"$out/files.txt"

start_virtual_display "$out"
export DISPLAY
clean WINEDEBUG=-all "$wine64" wineboot -i </dev/null >"$out/wineboot.log" 2>&1
# wineboot's server ends on its own; ours stays until the cleanup.
clean "$wineserver" -w </dev/null >/dev/null 2>&1
clean "$wineserver" -p </dev/null >/dev/null 2>&1
clean WINEDEBUG=-all "$wine64" reg add 'HKCU\Software\ORVANTAESTRIA\Aerotrace' /v VID /d 123456 /f \
  </dev/null >/dev/null 2>&1

# The simulator stands in for the pilot's; it is not part of the package.
clean WINEDEBUG=-all "$wine64" "$build/bin/aerotrace-simulator.exe" --speed 5 --wait-for-link "$flight" \
  </dev/null >"$out/simulator.jsonl" 2>"$out/simulator.err" &
pids+=($!)
for _ in $(seq 400); do grep -q serving "$out/simulator.err" 2>/dev/null && break; sleep 0.05; done
grep -q serving "$out/simulator.err" || { cat "$out/simulator.err" >&2; exit 1; }

status=0
(cd "$app" && clean WINEDEBUG=+loaddll timeout 120 "$wine64" ./aerotrace.exe \
   --event-log "$out/events.jsonl" --pilot "$flight" --screenshots "$out" --time-scale 5 --headless) \
  </dev/null >"$out/aerotrace.log" 2>"$out/wine.log" || status=$?
grep 'loaddll' "$out/wine.log" >"$out/loaddll.txt" || true
if [ "$status" -ne 0 ]; then
  echo "run_package: aerotrace.exe ended with status $status" >&2
  grep -v loaddll "$out/wine.log" | tail -n 30 >&2
  exit 1
fi

#!/usr/bin/env bash
# The Windows package as a pilot gets it: the pilot's program built with the
# tours database of a MariaDB server in a build of the test's own (PILOT,
# kept from run to run, so that a later run compiles little more than the
# new address), packaged by scripts/package, unpacked into an empty folder
# and run from there under Wine with a clean environment, in a fresh prefix,
# on a virtual display of its own, over the build's aerotrace-simulator.exe.
# It reaches the server over TLS, verified through the prefix's trusted
# roots, which hold the server's CA.
# The pilot's program has no options for demonstrations and tests: it is
# started as a pilot starts it, pictured from outside once its screen stands
# still after it linked, and then ended; and once with --pilot, which it
# must refuse.
#   run_package.sh TOP BUILD OUT MARIADB_DIR FLIGHT PILOT
# OUT then holds the zip, the unpacked folder, the picture of the screen
# (screen.xwd), Wine's record of the DLLs it loaded (loaddll.txt), the
# package's file list (files.txt), what the refusal said (refusal.err,
# refusal.status), and BUILD's configuration and build record before and
# after the packaging (build-before.txt, build-after.txt), which must not
# differ; the checks are package_test's. Fails only when the package cannot
# be made or run.
set -euo pipefail
top=$1
build=$2
out=$3
mariadb_dir=$4
flight=$5
pilot=$6
. "$top/scripts/lib/virtual-display.sh"
. "$top/scripts/lib/mariadb-server.sh"
. "$top/scripts/lib/wine-prefix.sh"

rm -rf "$out"
mkdir -p "$out/unpacked" "$out/home"
pids=()
cleanup() {
  wine_server_stop
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$out/prefix"
}
trap cleanup EXIT

# What would change if the packaging configured or built anything in the
# build under test.
fingerprint() { (cd "$build" && sha256sum CMakeCache.txt build.ninja .ninja_log); }
fingerprint >"$out/build-before.txt"

# The demo tours in a database of their own on the fixture's server, built
# into the pilot's program, reached over TLS with the server's certificate
# checked against the system's store (the prefix's below trusts the
# fixture's CA) and made out to "localhost": the panel's legs come only
# through a verified connection.
tours=$(mariadb_server_demo_tours "$mariadb_dir" package_tours)
tours="${tours/@127.0.0.1:/@localhost:}?tls=verify-full"
"$top/scripts/build" package --tours-url "$tours" --dir "$pilot" >"$out/pilot-build.log" 2>&1 ||
  { echo "run_package: the pilot's build failed:" >&2; tail -n 60 "$out/pilot-build.log" >&2; exit 1; }
zip=$("$top/scripts/package" windows --build "$pilot" --out "$out" | tail -n1)
fingerprint >"$out/build-after.txt"

(cd "$out/unpacked" && cmake -E tar xf "$zip")
app=$(find "$out/unpacked" -mindepth 1 -maxdepth 1 -type d)
(cd "$app" && find . -type f | sed 's|^\./||' | sort) >"$out/files.txt"

# A fresh prefix, and only what Wine itself needs in the environment:
# nothing of the build reaches the program.
wine_prefix_use "$out/prefix" "$out/wine-setup.log"
wine_clean_environment "$out/home"
mkdir -p "$out/fb"
start_virtual_display "$out" "$out/fb"
wine_prefix_make
wine_server_start
wine_pilot_vid 123456
wine_trust_root_ca "$mariadb_dir/tls/ca.pem"

# Asked for an option of the demonstration build, the pilot's program says
# it has none and ends.
refusal=0
(cd "$app" && wine_cmd timeout 120 "$wine64" ./aerotrace.exe --pilot "$flight") \
  </dev/null >"$out/refusal.out" 2>"$out/refusal.err" || refusal=$?
echo "$refusal" >"$out/refusal.status"

# The simulator stands in for the pilot's; it is not part of the package.
wine_cmd "$wine64" "$build/bin/aerotrace-simulator.exe" --wait-for-link "$flight" \
  </dev/null >"$out/simulator.jsonl" 2>"$out/simulator.err" &
pids+=($!)
for _ in $(seq 400); do grep -q serving "$out/simulator.err" 2>/dev/null && break; sleep 0.05; done
grep -q serving "$out/simulator.err" || { cat "$out/simulator.err" >&2; exit 1; }

(cd "$app" && wine_cmd WINEDEBUG=+loaddll "$wine64" ./aerotrace.exe) \
  </dev/null >"$out/aerotrace.log" 2>"$out/wine.log" &
program=$!
pids+=("$program")
failed() {
  echo "run_package: $1" >&2
  grep -v loaddll "$out/wine.log" | tail -n 30 >&2
  exit 1
}
for _ in $(seq 1200); do
  grep -q "linked; the flight plays" "$out/simulator.err" && break
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
grep -q "linked; the flight plays" "$out/simulator.err" || failed "aerotrace.exe did not reach the simulator"

# The screen once it has stood still for three seconds: the bar with its
# lamp green, and the leg panel out at the gate.
still=0
for _ in $(seq 120); do
  sleep 0.5
  kill -0 "$program" 2>/dev/null || failed "aerotrace.exe ended by itself"
  cp "$out/fb/Xvfb_screen0" "$out/screen.new"
  if [ -f "$out/screen.xwd" ] && cmp -s "$out/screen.new" "$out/screen.xwd"; then
    still=$((still + 1))
  else
    still=0
  fi
  mv "$out/screen.new" "$out/screen.xwd"
  [ "$still" -lt 6 ] || break
done
[ "$still" -ge 6 ] || failed "the screen did not stand still"

# A pilot closes the program; here Wine's processes end with the prefix.
wine_server_stop
wait "$program" 2>/dev/null || true
grep 'loaddll' "$out/wine.log" >"$out/loaddll.txt" || true

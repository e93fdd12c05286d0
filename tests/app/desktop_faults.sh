#!/usr/bin/env bash
# Flies a flight through the desktop program in segments, killing the program
# with SIGKILL at the end of every segment but the last and starting it again
# over the same data folder, as a pilot whose machine crashed would.
#   desktop_faults.sh WORK BUILD SPEED
# WORK holds segments.txt, one line a segment: "FLIGHT.csv KILL", where KILL
# is "end" (the program flies the file to its end and closes), "report" (the
# program is killed as soon as its report shows), "commit" (killed once the
# server has answered the program's COMMIT and the proxy holds that answer
# from it) or a number of seconds of the segment's flight.
# Each segment's flight starts where the last one was killed. The tours
# database is AEROTRACE_TOURS (a mysql:// address on 127.0.0.1); every
# segment reaches it through a proxy of its own, the program
# AEROTRACE_COMMIT_PROXY, which logs to WORK/proxy-N.log. After a "commit"
# segment the script prints "check N" and waits for the file WORK/checked-N
# before the next start, so that its caller can look at the server first.
# The pilot's VID is 123456. Each segment leaves its event log in
# WORK/events-N.jsonl. Exit status: 0 when every segment ran as planned.
set -euo pipefail
work=$1 build=$2 speed=$3

pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
}
trap cleanup EXIT

cp "$build/data/airports.csv" "$work/airports.csv"
mkdir -p "$work/config/ORVANTAESTRIA" "$work/data"
printf 'VID=123456\n' >"$work/config/ORVANTAESTRIA/Aerotrace.conf"
export XDG_CONFIG_HOME=$work/config AEROTRACE_IPC_DIR=$work/ipc AEROTRACE_DATA_DIR=$work/data

# A segment that goes wrong says so, with the end of what the program of that
# segment wrote (a sanitizer's report, a refusal) and of its event log, so a
# failure can be read.
fail() {  # fail MESSAGE
  echo "desktop_faults: $1" >&2
  local out=$work/aerotrace-$segment.log
  if [ -s "$out" ]; then
    echo "---- the end of the program's output in segment $segment" >&2
    tail -n 60 "$out" >&2
  fi
  local events=$work/events-$segment.jsonl
  if [ -s "$events" ]; then
    echo "---- the end of the program's event log in segment $segment" >&2
    tail -n 30 "$events" | cut -c1-300 >&2
  fi
  exit 1
}

waitFor() {  # waitFor PATH SECONDS
  local tries=$(($2 * 20))
  while [ ! -e "$1" ] && [ "$tries" -gt 0 ]; do sleep 0.05; tries=$((tries - 1)); done
  [ -e "$1" ]
}

# mysql://USER:PASSWORD@127.0.0.1:PORT/DATABASE: the proxies take the port's place.
[[ $AEROTRACE_TOURS =~ ^(mysql://[^@]*@127\.0\.0\.1:)([0-9]+)(/.*)$ ]] ||
  { echo "desktop_faults: AEROTRACE_TOURS is not a MariaDB server on 127.0.0.1" >&2; exit 1; }
tours_head=${BASH_REMATCH[1]} server_port=${BASH_REMATCH[2]} tours_tail=${BASH_REMATCH[3]}

n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1600x1200x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
pids+=($!)
waitFor "/tmp/.X11-unix/X$n" 10 || { echo "desktop_faults: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$n QT_QPA_PLATFORM=xcb

# One origin for every run's faster clock: the runs agree on the time.
origin=$(date -u +%Y-%m-%dT%H:%M:%S.%3NZ)
segment=0
while read -r flight kill; do
  [ -n "$flight" ] || continue
  segment=$((segment + 1))
  rm -rf "$work/ipc"
  "$build/tools/aerotrace-simulator" --speed "$speed" --wait-for-link "$flight" \
    >"$work/simulator-$segment.jsonl" 2>"$work/simulator-$segment.err" &
  sim=$!
  pids+=("$sim")
  waitFor "$work/ipc/FS98MAIN" 10 || { echo "desktop_faults: no simulator in segment $segment" >&2; exit 1; }
  held=$work/commit-held-$segment
  hold=()
  [ "$kill" != commit ] || hold=(--hold-commit-answer "$held")
  "$AEROTRACE_COMMIT_PROXY" --server-port "$server_port" --port-file "$work/proxy-$segment.port" \
    "${hold[@]}" >"$work/proxy-$segment.log" 2>&1 &
  proxy=$!
  pids+=("$proxy")
  waitFor "$work/proxy-$segment.port" 10 || { echo "desktop_faults: no proxy in segment $segment" >&2; exit 1; }
  log=$work/events-$segment.jsonl
  (cd "$work" && AEROTRACE_TOURS=$tours_head$(cat "$work/proxy-$segment.port")$tours_tail \
    exec "$build/src/app/aerotrace" --headless --event-log "$log" --pilot "$flight" \
    --time-scale "$speed" --clock-origin "$origin") >"$work/aerotrace-$segment.log" 2>&1 &
  app=$!
  pids+=("$app")
  case "$kill" in
    end)
      timeout 300 tail --pid="$app" -f /dev/null || fail "segment $segment did not end"
      wait "$app" || fail "segment $segment ended with $?" ;;
    report)
      # Up to three minutes: a sanitizer build on a busy machine is slow.
      tries=18000
      until grep -q '"event":"report"' "$log" 2>/dev/null || [ "$tries" -eq 0 ]; do
        if ! kill -0 "$app" 2>/dev/null; then
          status=0
          wait "$app" || status=$?
          fail "the program ended (status $status) before its report in segment $segment"
        fi
        sleep 0.01; tries=$((tries - 1))
      done
      [ "$tries" -gt 0 ] || fail "no report in segment $segment"
      kill -9 "$app" ;;
    commit)
      # The program waits for the answer for its read time-out (5 s): the
      # kill comes well before that.
      waitFor "$held" 120 || fail "no COMMIT held in segment $segment"
      kill -9 "$app" ;;
    *)
      # The flight's clock starts when the program first reaches the
      # simulator, which says so: counted from then, the kill lands where the
      # next segment's flight begins, however long a busy machine took to
      # start the program.
      tries=1200
      until grep -q 'linked; the flight plays' "$work/simulator-$segment.err" 2>/dev/null ||
        [ "$tries" -eq 0 ]; do
        sleep 0.05; tries=$((tries - 1))
      done
      [ "$tries" -gt 0 ] || fail "the program did not reach the simulator in segment $segment"
      sleep "$(awk -v k="$kill" -v s="$speed" 'BEGIN { print k / s }')"
      kill -9 "$app" ;;
  esac
  wait "$app" 2>/dev/null || true
  kill "$sim" "$proxy" 2>/dev/null || true
  wait "$sim" 2>/dev/null || true
  # SIGTERM ends the proxy cleanly; anything else (a sanitizer's report) fails.
  wait "$proxy" || { echo "desktop_faults: the proxy of segment $segment ended with $?" >&2; exit 1; }
  echo "segment $segment: $(basename "$flight") $kill"
  if [ "$kill" = commit ]; then
    echo "check $segment"
    waitFor "$work/checked-$segment" 120 || { echo "desktop_faults: segment $segment was not checked" >&2; exit 1; }
  fi
done <"$work/segments.txt"

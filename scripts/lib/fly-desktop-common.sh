# shellcheck shell=bash
# Sourced by scripts/fly-desktop (the Linux program) and
# scripts/fly-desktop-windows (the Windows program under Wine): flying a
# flight file through the desktop program, which performs the flight's pilot
# actions by itself, over the stand-in simulator, both SPEED times faster
# than real time.
#
#   fly_options NAME [ARGS...]   the options both take, into build, out,
#                 speed, hold, headless, xplane, leg_progress (1 to fly with
#                 the leg progress strip on), shots (more pictures:
#                 SECONDS:NAME) and flight (the caller sets build and out
#                 first); NAME names the script in its messages
#   fly_prepare   $work, the run's folder (removed at exit with the processes
#                 in pids, after the functions in fly_cleanup_steps); the
#                 flight with its gate hold; a clean OUT; the demo airports
#   fly_start_simulator COMMAND...   the simulator COMMAND serves the flight
#   fly_program COMMAND...   the program COMMAND flies it by its own pilot,
#                 taking screenshots; its status in fly_status
#   fly_report SUMMARY...    prints the event log, the leg's account from the
#                 program SUMMARY and where the screenshots are, and ends the
#                 script with the program's status

# shellcheck disable=SC2034 # the variables are the caller's
fly_options() {  # fly_options NAME [ARGS...]
  fly_name=$1
  shift
  speed=10
  hold=0
  headless=0
  xplane=0
  leg_progress=0
  shots=()
  flight=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/data/demo-flight.csv
  while [ $# -gt 0 ]; do
    case "$1" in
      --build) build=$2; shift 2 ;;
      --out) out=$2; shift 2 ;;
      --speed) speed=$2; shift 2 ;;
      --gate-hold) hold=$2; shift 2 ;;
      --headless) headless=1; shift ;;
      --xplane) xplane=1; shift ;;
      --leg-progress) leg_progress=1; shift ;;
      --shot-at) shots+=(--screenshot-at "$2"); shift 2 ;;
      -*) echo "$fly_name: unknown option $1" >&2; exit 2 ;;
      *) flight=$1; shift ;;
    esac
  done
  flight=$(cd "$(dirname "$flight")" && pwd)/$(basename "$flight")
}

fly_cleanup() {
  local step p
  for step in "${fly_cleanup_steps[@]}"; do "$step" >/dev/null 2>&1 || true; done
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}

fly_prepare() {
  local top
  top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  work=$(mktemp -d)
  pids=()
  fly_cleanup_steps=()
  trap fly_cleanup EXIT
  # The panel slides in real time while the flight runs faster: S more
  # seconds at the gate after START keep a busy machine's START before the
  # taxi.
  if [ "$hold" != 0 ]; then
    awk -v hold="$hold" -f "$top/scripts/lib/gate-hold.awk" "$flight" >"$work/flight.csv"
    flight=$work/flight.csv
  fi
  mkdir -p "$out"
  rm -f "$out"/*.png "$out/events.jsonl" "$out/simulator.jsonl" "$out/aerotrace.log"
  cp "$build/data/airports.csv" "$work/airports.csv"
}

# The simulator holds the flight's first moment until the program links, so
# that the program sees the whole flight from its start.
fly_start_simulator() {  # fly_start_simulator COMMAND...
  (cd "$work" && exec "$@" --speed "$speed" --wait-for-link "$flight") \
    </dev/null >"$out/simulator.jsonl" 2>"$work/simulator.err" &
  pids+=($!)
  local tries=400
  until grep -q 'serving' "$work/simulator.err" 2>/dev/null; do
    tries=$((tries - 1))
    if [ "$tries" -eq 0 ] || ! kill -0 "${pids[-1]}" 2>/dev/null; then
      echo "$fly_name: the simulator did not start:" >&2
      cat "$work/simulator.err" >&2
      exit 1
    fi
    sleep 0.05
  done
}

# The program's status is then in fly_status.
fly_program() {  # fly_program COMMAND...
  # The flight's length in real seconds, and then some, bounds the run.
  local length limit
  length=$(awk -F, '!/^#/ && NF { if (!col) { for (i = 1; i <= NF; i++) if ($i == "t") col = i; next }
                                   if ($col + 0 > max) max = $col + 0 } END { print int(max) }' "$flight")
  limit=$(awk -v l="$length" -v s="$speed" 'BEGIN { print int(l / s) + 120 }')
  fly_status=0
  (cd "$work" && exec timeout "$limit" "$@" --event-log "$out/events.jsonl" \
    --pilot "$flight" --screenshots "$out" --time-scale "$speed" "${shots[@]}") \
    </dev/null >"$out/aerotrace.log" 2>&1 || fly_status=$?
}

fly_report() {  # fly_report SUMMARY_COMMAND...
  cat "$out/events.jsonl" 2>/dev/null || true
  if [ -s "$out/events.jsonl" ]; then
    echo
    "$@" "$out/events.jsonl" </dev/null | tr -d '\r'
    echo
    echo "Screenshots in $out: $(cd "$out" && ls -- *.png 2>/dev/null | tr '\n' ' ')"
  fi
  if [ "$fly_status" -ne 0 ]; then
    echo "$fly_name: the program ended with status $fly_status; its output:" >&2
    cat "$out/aerotrace.log" >&2
  fi
  exit "$fly_status"
}

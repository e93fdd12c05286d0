# Sourced by the scripts that fly the desktop program headless.
# start_virtual_display LOGDIR [FBDIR]: starts Xvfb on a free display
# number, adds its process to the caller's pids array, exports DISPLAY and
# paints the root magenta, a colour the program never draws, so that
# whatever shows it in a screenshot is not the program's. The pointer, and
# so the bar, starts at the screen's centre. With FBDIR the screen is kept
# in FBDIR/Xvfb_screen0 as an X window dump, for pictures of a program that
# takes none itself; the pointer is then not drawn, as it would be there.
start_virtual_display() {
  local n=90 attempt tries server
  local fb=()
  [ -z "${2:-}" ] || fb=(-fbdir "$2" -nocursor)
  for attempt in 1 2 3 4 5 6 7 8 9 10; do
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1600x1200x24 "${fb[@]}" -nolisten tcp -noreset >"$1/xvfb.log" 2>&1 &
    server=$!
    tries=200
    # Another run may take the same number at the same moment: its server
    # then ends, and the next number is tried.
    while [ ! -e "/tmp/.X11-unix/X$n" ] && kill -0 "$server" 2>/dev/null && [ "$tries" -gt 0 ]; do
      sleep 0.05
      tries=$((tries - 1))
    done
    if kill -0 "$server" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then
      pids+=("$server")
      export DISPLAY=:$n
      xsetroot -solid '#ff00ff'
      return 0
    fi
    kill "$server" 2>/dev/null || true
    n=$((n + 1))
  done
  echo "Xvfb did not start:" >&2
  cat "$1/xvfb.log" >&2
  return 1
}

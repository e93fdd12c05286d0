# The demo flight made into a long leg for the upload benchmark: after the
# hold over Rosenheim the aircraft circles east of Munich for LOOPS minutes
# (a row a minute at 180 knots, a track sample every few rows), then flies
# the demo's approach, lands, uploads, closes the report answering OK if it
# asks, and stands at the gate for STAND seconds, long enough for the kept
# leg's retries (every 5 minutes) to get through a server that was away.
#   awk -v LOOPS=270 -v STAND=7200 -f bench/upload_load_flight.awk data/demo-flight.csv
BEGIN { FS = OFS = ","; pi = atan2(0, -1); shift = 0; after = 1028.0 }
/^#/ || /^$/ { next }
NR == 1 || $1 == "t" { print; next }
{
  t = $1 + 0
  if (t > after && shift == 0) {
    # A circle of radius 0.2 degrees round 48.05 N 12.35 E, a row a minute.
    for (i = 1; i <= LOOPS; i++) {
      a = 2 * pi * i / 24
      lat = 48.05 + 0.2 * cos(a)
      lon = 12.35 + 0.3 * sin(a)
      printf "%.1f,%.6f,%.6f,6000,180,180,%d,0,%.1f,0,,,,\n", after + 60 * i, lat, lon, \
        (a * 180 / pi + 90) % 360, 2880 - i * 0.5
    }
    shift = 60 * LOOPS + 60
  }
  if (shift > 0) {
    $1 = sprintf("%.1f", t + shift)
    # The fuel goes on falling from where the circles left it.
    if ($9 != "") $9 = sprintf("%.1f", $9 - LOOPS * 0.5)
  }
  if ($NF == "history") next
  print
  if ($NF == "upload") {
    printf "%.1f,,,,,,,,,,,,,close-upload\n", t + shift + 5
    end = t + shift + STAND
  }
}
END { printf "%.1f,,,,,,,,,,,,,\n", end }

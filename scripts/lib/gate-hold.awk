# A flight file with the aircraft standing HOLD more seconds at the gate
# after the pilot's START: every later row comes HOLD seconds later. The
# simulator holds each row's state until the next, so the wait is exact.
# The panel's motion keeps real time while a flight played faster does not,
# and this gives the pilot's START time to land before the taxi.
#   awk -v hold=30 -f gate-hold.awk FLIGHT.csv > OUT.csv
BEGIN { FS = ","; OFS = "," }
/^#/ || !NF { print; next }
!header { header = 1
          for (i = 1; i <= NF; i++) { if ($i == "t") tcol = i; if ($i == "action") action = i }
          print; next }
started { $tcol = $tcol + hold }
action && $action ~ /(^| )start( |$)/ { started = 1 }
{ print }

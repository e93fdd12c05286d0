# The demo flight as the desktop tests fly it:
# - the aircraft waits at the gate HOLD more seconds after the pilot's START
#   (the panel's motion keeps real time while the flight runs faster, so a
#   fast flight would leave the gate before the panel has come to rest);
# - slew mode on and the simulation rate at twice normal on its first row in
#   the air, which the program must switch off and clamp (each write stands).
# Neither changes how the leg is judged.
#   awk -v out=OUT.csv -v hold=30 -f desktop_flight.awk FLIGHT.csv
BEGIN { FS = ","; OFS = "," }
/^#/ || !NF { print > out; next }
!header { header = 1
          for (i = 1; i <= NF; i++) { if ($i == "t") tcol = i; if ($i == "ground") ground = i
                                      if ($i == "action") action = i }
          print $0, "slew", "rate" > out; next }
started { $tcol = $tcol + hold }
action && $action ~ /(^| )start( |$)/ { started = 1 }
!faults && $ground == "0" { faults = 1; print $0, "1", "512" > out; next }
{ print $0, "", "" > out }

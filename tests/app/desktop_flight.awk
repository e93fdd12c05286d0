# The demo flight as the desktop tests fly it, after scripts/lib/gate-hold.awk
# has given it half a minute more at the gate: slew mode on and the
# simulation rate at twice normal on its first row in the air, which the
# program must switch off and clamp (each write stands). Neither changes how
# the leg is judged.
#   awk -v hold=30 -f gate-hold.awk FLIGHT.csv | awk -v out=OUT.csv -f desktop_flight.awk
BEGIN { FS = ","; OFS = "," }
/^#/ || !NF { print > out; next }
!header { header = 1
          for (i = 1; i <= NF; i++) if ($i == "ground") ground = i
          print $0, "slew", "rate" > out; next }
!faults && $ground == "0" { faults = 1; print $0, "1", "512" > out; next }
{ print $0, "", "" > out }

# Writes the flight with two faults of the pilot's on its first row in the
# air: slew mode on and the simulation rate at twice normal. The program
# must switch slew off and clamp the rate, and each write stands.
#   awk -v out=OUT.csv -f slew_and_rate.awk FLIGHT.csv
BEGIN { FS = "," }
/^#/ || !NF { print > out; next }
!header { header = 1
          for (i = 1; i <= NF; i++) if ($i == "ground") ground = i
          print $0 ",slew,rate" > out; next }
!done && $ground == "0" { done = 1; print $0 ",1,512" > out; next }
{ print $0 ",," > out }

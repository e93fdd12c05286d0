/*
 * Writes an entry's drawn trail as CSV: a fixed header, then one row per point from drawnTrail,
 * with each number at a fixed count of decimals.
 */
#include "logbook/trail_csv.h"

#include "core/date_text.h"
#include "core/number_text.h"
#include "logbook/export_texts.h"

namespace aerotrace {

std::string trailCsv(const LogbookEntry& entry) {
  std::string out =
      "time,latitude,longitude,altitude_ft,ground_speed_kt,ias_kt,heading_deg,"
      "vertical_speed_fpm,on_ground\n";
  for (const TrailPoint& p : drawnTrail(entry)) {
    // A time of zero or less leaves the first field empty, and the row still begins with the comma
    // that ends it.
    if (p.time > 0) out += formatIsoUtc(p.time);
    out += "," + degreesText(p.latitude) + "," + degreesText(p.longitude) + "," +
           formatFixed(p.altitude, 0) + "," + formatFixed(p.groundSpeed, 1) + "," +
           formatFixed(p.ias, 1) + "," + formatFixed(p.heading, 1) + "," +
           formatFixed(p.verticalSpeed, 0) + "," + (p.onGround ? "1" : "0") + "\n";
  }
  return out;
}

}  // namespace aerotrace

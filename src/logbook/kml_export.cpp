/*
 * Renders a logbook entry as a KML document. It writes the title, a line style for the trail, and
 * placemarks for the located airports and each checkpoint. The trail then follows as one styled
 * LineString, but only when it has at least two points.
 */
#include "logbook/kml_export.h"

#include <vector>

#include "core/number_text.h"
#include "logbook/export_texts.h"
#include "logbook/xml_text.h"

namespace aerotrace {
namespace {

// Trail altitudes are feet; KML absolute altitudes are metres.
constexpr double kMetresPerFoot = 0.3048;

void placemark(std::string& out, double latitude, double longitude, const std::string& name,
               const std::string& description) {
  out += "    <Placemark>\n      <name>" + xmlText(name) + "</name>\n";
  out += "      <description>" + xmlText(description) + "</description>\n";
  // KML coordinates are longitude first, then latitude, unlike the GPX attributes.
  out += "      <Point><coordinates>" + degreesText(longitude) + "," + degreesText(latitude) +
         "</coordinates></Point>\n    </Placemark>\n";
}

void airport(std::string& out, const LogbookAirport& a, const char* role) {
  // An airport with no known position is left out rather than placed at 0,0.
  if (a.located) placemark(out, a.latitude, a.longitude, a.icao, role);
}

}  // namespace

std::string kmlDocument(const LogbookEntry& entry) {
  const std::string title = exportTitle(entry);
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n  <Document>\n";
  out += "    <name>" + xmlText(title) + "</name>\n";
  // The trail placemark refers to this style by its id, so the two names must match.
  out +=
      "    <Style id=\"trail\"><LineStyle><color>ff00a5ff</color><width>3</width></LineStyle>"
      "</Style>\n";
  airport(out, entry.departure, "Departure");
  for (const oLegDet& cp : entry.checkpoints) {
    placemark(out, cp.Latitude, cp.Longitude, cp.Descr,
              checkpointDescription(cp, entry.outcomesKnown));
  }
  airport(out, entry.destination, "Destination");
  // A line needs two points; a shorter trail leaves only the placemarks.
  const std::vector<TrailPoint> trail = drawnTrail(entry);
  if (trail.size() >= 2) {
    out += "    <Placemark>\n      <name>" + xmlText(title) +
           "</name>\n      <styleUrl>#trail</styleUrl>\n      <LineString>\n"
           "        <altitudeMode>absolute</altitudeMode>\n        <coordinates>\n";
    // One lon,lat,altitude triple per line; 5000 ft is written as 1524.0, metres above sea level
    // in absolute mode.
    for (const TrailPoint& p : trail) {
      out += "          " + degreesText(p.longitude) + "," + degreesText(p.latitude) + "," +
             formatFixed(p.altitude * kMetresPerFoot, 1) + "\n";
    }
    out += "        </coordinates>\n      </LineString>\n    </Placemark>\n";
  }
  out += "  </Document>\n</kml>\n";
  return out;
}

}  // namespace aerotrace

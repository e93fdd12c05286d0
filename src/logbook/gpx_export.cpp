/*
 * Renders a logbook entry as a GPX document by building a string. It writes metadata with the
 * title and departure time, waypoints for the located airports and each checkpoint, then one track
 * segment from drawnTrail. Text content goes through xmlText, coordinates through degreesText, and
 * elevations go from feet to metres through formatFixed.
 */
#include "logbook/gpx_export.h"

#include "core/date_text.h"
#include "core/number_text.h"
#include "logbook/export_texts.h"
#include "logbook/xml_text.h"

namespace aerotrace {
namespace {

// Trail altitudes are in feet and GPX elevation is in metres, so 1000 ft is written as 304.8.
constexpr double kMetresPerFoot = 0.3048;

std::string position(double latitude, double longitude) {
  return "lat=\"" + degreesText(latitude) + "\" lon=\"" + degreesText(longitude) + "\"";
}

// Child elements in the order the schema asks: name, desc, type.
void waypoint(std::string& out, double latitude, double longitude, const std::string& name,
              const std::string& description, const char* type) {
  out += "  <wpt " + position(latitude, longitude) + ">\n";
  out += "    <name>" + xmlText(name) + "</name>\n";
  out += "    <desc>" + xmlText(description) + "</desc>\n";
  out += std::string("    <type>") + type + "</type>\n";
  out += "  </wpt>\n";
}

void airport(std::string& out, const LogbookAirport& a, const char* role) {
  // An airport with no known position gets no waypoint, rather than one at 0,0.
  if (a.located) waypoint(out, a.latitude, a.longitude, a.icao, role, "Airport");
}

}  // namespace

std::string gpxDocument(const LogbookEntry& entry) {
  const std::string title = exportTitle(entry);
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<gpx version=\"1.1\" creator=\"Aerotrace\" xmlns=\"http://www.topografix.com/GPX/1/1\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 "
      "http://www.topografix.com/GPX/1/1/gpx.xsd\">\n";
  out += "  <metadata>\n    <name>" + xmlText(title) + "</name>\n";
  // A departure time of zero or less counts as none, and the time element is left out.
  if (entry.result.DepTime > 0) {
    out += "    <time>" + formatIsoUtc(entry.result.DepTime) + "</time>\n";
  }
  out += "  </metadata>\n";
  airport(out, entry.departure, "Departure");
  // Checkpoints keep their stored order, between the two airports.
  for (const oLegDet& cp : entry.checkpoints) {
    waypoint(out, cp.Latitude, cp.Longitude, cp.Descr,
             checkpointDescription(cp, entry.outcomesKnown), "Checkpoint");
  }
  airport(out, entry.destination, "Destination");
  out += "  <trk>\n    <name>" + xmlText(title) + "</name>\n    <trkseg>\n";
  for (const TrailPoint& p : drawnTrail(entry)) {
    out += "      <trkpt " + position(p.latitude, p.longitude) + "><ele>" +
           formatFixed(p.altitude * kMetresPerFoot, 1) + "</ele>";
    // A point without a positive time gets only its position and elevation.
    if (p.time > 0) out += "<time>" + formatIsoUtc(p.time) + "</time>";
    out += "</trkpt>\n";
  }
  // An empty trail still gives an empty trkseg, so the document stays well formed.
  out += "    </trkseg>\n  </trk>\n</gpx>\n";
  return out;
}

}  // namespace aerotrace

// A logbook leg's exports as other programs read them, and how a file is
// written: whole, or not at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/datetime.h"
#include "file_text.h"
#include "logbook/export_file.h"
#include "logbook/gpx_export.h"
#include "logbook/kml_export.h"
#include "logbook/trail_csv.h"
#include "temp_folder.h"

namespace aerotrace::testing {
namespace {

namespace fs = std::filesystem;

// Searching resumes one character past each hit, so overlapping occurrences each count: "aa" in
// "aaa" gives 2.
std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Builds a leg with one checkpoint whose name holds XML's special characters and `points` trail
// points five seconds apart from 12:00:10, each 0.001 degrees further north and west and 1000 ft
// higher than the one before.
LogbookEntry entry(int points) {
  LogbookEntry e;
  e.tourName = "Alpine Hops";
  e.result.Descr = "1";
  e.result.Dep = "LOWI";
  e.result.Dest = "EDDM";
  e.result.DepTime = encode({2026, 1, 1, 12, 0, 5, 0});
  e.departure = {"LOWI", true, 47.260893, 11.341861};
  e.destination = {"EDDM", false, 0, 0};  // not in the airport list
  oLegDet cp;
  cp.Descr = "Gap <north> & \"south\"";
  cp.Latitude = 47.583;
  cp.Longitude = 12.167;
  cp.Points = 10;
  cp.Done = true;
  cp.Result = " Wrong speed. ";
  e.checkpoints = {cp};
  for (int i = 0; i < points; ++i) {
    TrailPoint p;
    // Only the second point gets 200 ms, so exactly one time in the exports carries milliseconds:
    // 12:00:15.200.
    p.time = encode({2026, 1, 1, 12, 0, 10 + 5 * i, i == 1 ? 200 : 0});
    p.latitude = 47.2608931 + i * 0.001;
    p.longitude = -11.3418611 - i * 0.001;
    // The exports give metres: 1000 ft for the first point becomes 304.8, and 3000 ft for the
    // third becomes 914.4.
    p.altitude = 1000 + 1000.0 * i;
    p.verticalSpeed = -142.4;
    p.onGround = i == 0;
    e.trail.push_back(p);
  }
  return e;
}

TEST(ExportTest, GpxHoldsTheTrailAsOneSegmentAndTheWaypointsBeforeIt) {
  const std::string gpx = gpxDocument(entry(3));
  // Both the version and the namespace are looked for, since readers of GPX 1.1 check them.
  EXPECT_NE(gpx.find("<gpx version=\"1.1\""), std::string::npos);
  EXPECT_NE(gpx.find("xmlns=\"http://www.topografix.com/GPX/1/1\""), std::string::npos);
  // The departure and the checkpoint; the destination's place is unknown.
  EXPECT_EQ(count(gpx, "<wpt "), 2u);
  // The checkpoint's name comes back with all four special characters escaped, so the document
  // stays well-formed.
  EXPECT_NE(gpx.find("<name>Gap &lt;north&gt; &amp; &quot;south&quot;</name>"), std::string::npos);
  // rfind finds the last waypoint, so every waypoint comes before the track starts.
  EXPECT_LT(gpx.rfind("<wpt "), gpx.find("<trk>"));  // the schema's order
  EXPECT_EQ(count(gpx, "<trkseg>"), 1u);
  EXPECT_EQ(count(gpx, "<trkpt "), 3u);
  // Metres, and UTC with the milliseconds where there are some.
  EXPECT_NE(gpx.find("<trkpt lat=\"47.2608931\" lon=\"-11.3418611\"><ele>304.8</ele>"
                     "<time>2026-01-01T12:00:10Z</time></trkpt>"),
            std::string::npos);
  EXPECT_NE(gpx.find("<time>2026-01-01T12:00:15.200Z</time>"), std::string::npos);
  EXPECT_NE(gpx.find("<ele>914.4</ele>"), std::string::npos);
}

TEST(ExportTest, KmlDrawsTheTrailAtAbsoluteAltitudes) {
  const std::string kml = kmlDocument(entry(3));
  EXPECT_NE(kml.find("<kml xmlns=\"http://www.opengis.net/kml/2.2\">"), std::string::npos);
  EXPECT_EQ(count(kml, "<LineString>"), 1u);
  EXPECT_NE(kml.find("<altitudeMode>absolute</altitudeMode>"), std::string::npos);
  // KML writes longitude first, then latitude, then metres.
  EXPECT_NE(kml.find("-11.3418611,47.2608931,304.8\n"), std::string::npos);  // lon, lat, metres
  // Two placemarks, the same two places that GPX gives as waypoints.
  EXPECT_EQ(count(kml, "<Point>"), 2u);
}

TEST(ExportTest, TheCsvHasAHeaderAndARowAPoint) {
  const std::string csv = trailCsv(entry(2));
  // Altitude stays in feet here, the vertical speed of -142.4 is written as -142, and on_ground is
  // 1 only for the first point; fields the entry leaves unset print as 0.0.
  EXPECT_EQ(csv,
            "time,latitude,longitude,altitude_ft,ground_speed_kt,ias_kt,heading_deg,"
            "vertical_speed_fpm,on_ground\n"
            "2026-01-01T12:00:10Z,47.2608931,-11.3418611,1000,0.0,0.0,0.0,-142,1\n"
            "2026-01-01T12:00:15.200Z,47.2618931,-11.3428611,2000,0.0,0.0,0.0,-142,0\n");
}

TEST(ExportTest, AnEntryWithoutATrailGivesValidFilesWithWhatItHas) {
  LogbookEntry e = entry(0);
  const std::string gpx = gpxDocument(e);
  EXPECT_EQ(count(gpx, "<trkpt "), 0u);
  // An empty segment is still written, so the GPX keeps its track element.
  EXPECT_NE(gpx.find("<trkseg>\n    </trkseg>"), std::string::npos);
  EXPECT_EQ(count(kmlDocument(e), "<LineString>"), 0u);  // a line needs two points
  // The one newline ends the header; no rows follow.
  EXPECT_EQ(count(trailCsv(e), "\n"), 1u);

  // A leg known only from the server draws its uploaded track, without
  // times.
  oRoute r;
  r.Latitude = 48.1;
  r.Longitude = 11.9;
  r.Alt = 5000;
  // Two track points with no times: one more than a KML line needs, and enough to show times are
  // left out.
  e.track = {r, r};
  const std::string fromTrack = gpxDocument(e);
  EXPECT_EQ(count(fromTrack, "<trkpt "), 2u);
  EXPECT_EQ(count(fromTrack, "<time>"), 1u);  // the metadata's alone
  EXPECT_EQ(count(kmlDocument(e), "<LineString>"), 1u);
}

TEST(ExportTest, AFileIsWrittenWholeOrNotAtAll) {
  TempFolder dir;
  fs::create_directories(dir.path());
  const fs::path file = dir.path() / "leg.gpx";
  // A file already at the target shows that saving replaces it whole.
  std::ofstream(file) << "an older export";
  saveExport(entry(2), ExportFormat::Gpx, file);
  EXPECT_EQ(fileText(file), gpxDocument(entry(2)));

  const struct {
    const char* name;
    fs::path target;
    std::string says;
  } cases[] = {
      {"a folder that is not there", dir.path() / "missing" / "leg.kml",
       "the folder " + (dir.path() / "missing").string() + " cannot be written"},
      // The name is taken by a folder: the rename fails after the write.
      {"a name that is a folder", dir.path() / "taken", "Cannot save"},
  };
  // The folder is made before the loop, so the second case finds its name taken.
  fs::create_directories(dir.path() / "taken");
  for (const auto& c : cases) {
    try {
      saveExport(entry(2), ExportFormat::Kml, c.target);
      ADD_FAILURE() << c.name << ": written";
    } catch (const ExportError& e) {
      const std::string what = e.what();
      // rfind from position 0 tests only the start, so every error begins with "Cannot save", the
      // target, and a colon.
      EXPECT_EQ(what.rfind("Cannot save " + c.target.string() + ": ", 0), 0u) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
    // Nothing half-written beside what was there.
    std::size_t files = 0;
    // Only regular files count, not recursively; the folder "taken" is ignored, so any temporary
    // file left beside leg.gpx would make the count 2.
    for (const auto& f : fs::directory_iterator(dir.path())) {
      files += f.is_regular_file() ? 1 : 0;
    }
    EXPECT_EQ(files, 1u) << c.name;
  }
  // The failed KML saves left the earlier GPX as it was.
  EXPECT_EQ(fileText(file), gpxDocument(entry(2)));
}

}  // namespace
}  // namespace aerotrace::testing

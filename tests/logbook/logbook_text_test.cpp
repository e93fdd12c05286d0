// The logbook's listing and its account of one leg, as aerotrace-logbook
// prints them.
#include "logbook/logbook_text.h"

#include <gtest/gtest.h>

#include "core/datetime.h"

namespace aerotrace::testing {
namespace {

// Only the id, tour, description, state, landing and points vary; every entry shares the route
// LOWI to EDDM and the date 2026-01-02.
LogbookEntry listed(std::int64_t id, const char* tour, const char* descr, LogbookState state,
                    Landing landing, std::int32_t points) {
  LogbookEntry e;
  e.id = id;
  e.state = state;
  e.tourName = tour;
  e.result.Descr = descr;
  e.result.Dep = "LOWI";
  e.result.Dest = "EDDM";
  e.result.DepDate = encode({2026, 1, 2, 9, 30, 0, 0});
  e.result.Points = points;
  e.landing = landing;
  return e;
}

TEST(LogbookTextTest, TheListingHasALineAnEntryInAlignedColumns) {
  // Ids and points are right-aligned to the widest value (" 3" under "12", " 20" over "100"), an
  // empty tour name leaves only the description, and an empty landing prints "-".
  EXPECT_EQ(
      logbookListing({listed(12, "Alpine Hops", "1", LogbookState::Uploaded, {true, -142, 0}, 20),
                      listed(3, "", "Alfa - Bravo", LogbookState::Abandoned, {}, 100)}),
      "12  2026-01-02  LOWI  EDDM  Alpine Hops 1   20  -142 fpm  uploaded\n"
      " 3  2026-01-02  LOWI  EDDM  Alfa - Bravo   100  -         abandoned\n");
  // An empty logbook lists as an empty string, with no header.
  EXPECT_EQ(logbookListing({}), "");
}

TEST(LogbookTextTest, TheAccountTellsTheOutcomesTheLandingAndTheUploadState) {
  LogbookEntry e = listed(12, "Alpine Hops", "1", LogbookState::Uploaded, {true, -420, 2}, 20);
  e.legRdyId = 7;
  e.tryCount = 2;
  oLegDet passed;
  passed.Descr = "Gap";
  passed.Points = 10;
  // A checkpoint marked done and ok shows its own result; the second has neither and no result, so
  // it reads "Missed.".
  passed.Done = passed.Ok = true;
  passed.Result = "Passed.";
  oLegDet never;
  never.Descr = "Rosenheim hold";
  never.Points = 5;
  e.checkpoints = {passed, never};
  const std::string text = logbookAccount(e);
  EXPECT_NE(text.find("State:       uploaded (result 7, try 2)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Landing:     -420 fpm, 2 bounces\n"), std::string::npos) << text;
  EXPECT_NE(text.find("1. Gap             10 points  Passed.\n"), std::string::npos) << text;
  EXPECT_NE(text.find("2. Rosenheim hold  5 points  Missed.\n"), std::string::npos) << text;
  // One bounce is singular, two are plural.
  EXPECT_EQ(landingText({true, -95, 1}), "-95 fpm, 1 bounce");
  EXPECT_EQ(landingText({}), "-");
}

}  // namespace
}  // namespace aerotrace::testing

/*
 * Checks legSummary, which turns the lines of an event log into text with one block per leg. A
 * start or resume opens a block; an abandon, report or upload adds lines to the open block. A leg
 * whose log ends without a report or abandon is said to have stopped before its destination. The
 * first test walks a whole log. The second test feeds fields that are missing or of another type,
 * and expects each to read as empty or zero rather than throw.
 */
#include "replay/leg_summary.h"

#include <gtest/gtest.h>

namespace aerotrace {
namespace {

TEST(LegSummaryTest, TellsEachLegFromItsStartToItsReportOrItsEnd) {
  // The lamp line and the line that is not JSON add nothing. The resume at 4.0 s is written after
  // the start at 95.0 s and still gets its own block after it, so blocks follow the order of the
  // log, not the times.
  const std::vector<std::string> log = {
      R"({"t":0.2,"event":"lamp","connected":true})",
      R"({"t":5.0,"event":"start","leg":1})",
      R"({"t":9.0,"event":"abandon"})",
      R"({"t":20.0,"event":"start","leg":1})",
      "not an event",
      R"({"t":90.0,"event":"report","points":"10","block":true,"fuelUsed":"195","dep":"LOWI",)"
      R"("arr":"EDDM","depTime":"12:00","arrTime":"12:28","landingRate":"-420 fpm","bounces":1,)"
      R"("rows":[)"
      R"({"descr":"Kufstein","result":" Wrong speed. ","points":"10"},)"
      R"({"descr":"Munich","result":"Passed.","points":"10"}]})",
      R"({"t":92.0,"event":"upload","ok":false})",
      R"({"t":93.0,"event":"upload","ok":true,"legRdyId":7,"try":2,"trackRows":9})",
      R"({"t":95.0,"event":"start","leg":2})",
      R"({"t":4.0,"event":"resume","leg":3})",
  };
  // Row descriptions are padded to the longest, so Munich (6 letters) gets four more spaces than
  // Kufstein (8). The result's spaces are trimmed. A block of true gives "not enough points", and
  // the failed first upload adds no line.
  EXPECT_EQ(legSummary(log),
            "Leg 1, started at 5.0 s\n"
            "  abandoned: fuel was added in flight\n"
            "Leg 1, started at 20.0 s\n"
            "  Kufstein  10 points  Wrong speed.\n"
            "  Munich    10 points  Passed.\n"
            "  LOWI 12:00 to EDDM 12:28 UTC, fuel used 195 l\n"
            "  Landing: -420 fpm, 1 bounce\n"
            "  Points: 10\n"
            "  Verdict: not enough points (\"Not enough points. Try again.\")\n"
            "  Uploaded: result 7, try 2, 9 track samples\n"
            "Leg 2, started at 95.0 s\n"
            "  not ended: the flight stopped before the destination\n"
            "Leg 3, resumed at 4.0 s\n"
            "  not ended: the flight stopped before the destination\n");
  // A log with no start gives this one sentence and no blocks.
  EXPECT_EQ(legSummary({R"({"t":0.2,"event":"lamp","connected":true})"}), "No leg was started.\n");
}

// Found by fuzzing the log: a report without rows stopped the program, and
// a field of another type than written threw.
TEST(LegSummaryTest, FieldsMissingOrOfAnotherTypeReadAsNothing) {
  // A t of "soon" reads as 0.0 and a leg of 1e300 reads as leg 0, while 2.0 is taken as leg 2.
  // Rows given as an object give no row lines. In an array, 7 gives a row with every field empty,
  // and a numeric descr reads as empty while its points stay.
  const std::vector<std::string> log = {
      R"({"t":"soon","event":"start","leg":1e300})",
      R"({"t":90.0,"event":"report","points":10,"block":"yes","rows":{"descr":"x"}})",
      R"({"t":93.0,"event":"upload","ok":"true","legRdyId":"7"})",
      R"({"t":95.0,"event":"start","leg":2.0})",
      R"({"t":96.0,"event":"report","rows":[7,{"descr":3,"points":"10"}]})",
      R"({"t":97.0,"event":"upload","ok":true,"legRdyId":-1e30,"try":[],"trackRows":null})",
  };
  // The ok of "true" is a string, not a boolean, so the upload is reported failed. A block of
  // "yes" reads as nothing and gives "enough points". An id of -1e30, an array try and a null
  // trackRows all print as 0.
  EXPECT_EQ(legSummary(log),
            "Leg 0, started at 0.0 s\n"
            "    to   UTC, fuel used  l\n"
            "  Points: \n"
            "  Verdict: enough points; the leg can be uploaded\n"
            "  Upload failed\n"
            "Leg 2, started at 95.0 s\n"
            "     points  \n"
            "    10 points  \n"
            "    to   UTC, fuel used  l\n"
            "  Points: \n"
            "  Verdict: enough points; the leg can be uploaded\n"
            "  Uploaded: result 0, try 0, 0 track samples\n");
}

}  // namespace
}  // namespace aerotrace

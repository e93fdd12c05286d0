// The flight file's action words: one table for the replay and the live
// pilot, spelled exactly as flight files write them.
#include "harness/pilot_words.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace aerotrace {
namespace {

TEST(PilotWordsTest, EveryWordOfTheFormatNamesItsOwnAction) {
  std::set<PilotWord> seen;
  for (const char* name : {"start", "next", "prev", "unit", "upload", "close", "close-upload",
                           "repeat", "text", "speech", "history", "quit", "crash"}) {
    const std::optional<PilotWord> word = pilotWord(name);
    ASSERT_TRUE(word) << name;
    EXPECT_TRUE(seen.insert(*word).second) << name << " shares its action";
  }
  // And the table holds nothing else.
  EXPECT_EQ(pilotWords().size(), seen.size());
  for (const char* name : {"Start", "START", "close_upload", "closeupload", "", " start"}) {
    EXPECT_FALSE(pilotWord(name)) << '"' << name << '"';
  }
}

TEST(PilotWordsTest, TheFirstUnknownActionIsNamedWithItsLineAndColumn) {
  const FlightFile good =
      FlightFile::parse("t,alt,action\n0,1,start\n5,2,close-upload quit\n", "g.csv");
  EXPECT_FALSE(unknownAction(good, "g.csv"));

  const FlightFile bad =
      FlightFile::parse("t,alt,action\n0,1,start\n# note\n\n5,2,next Next\n6,3,dance\n", "b.csv");
  EXPECT_EQ(unknownAction(bad, "b.csv"),
            "b.csv: line 5, column 3 (action): unknown action \"Next\"");
}

}  // namespace
}  // namespace aerotrace

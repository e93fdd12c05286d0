#pragma once

// What a failed upload must leave: the message, the report open with its
// button live, and the leg's state untouched, the connection closed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report_rig.h"
#include "results/report_handlers.h"

namespace aerotrace::testing {

inline const char* const kFailed = "Leg details NOT uploaded.\r\rTry again";

inline void expectFailedAndUntouched(const ReportRig& rig, const UploadOutcome& outcome,
                                     std::size_t trackSize) {
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(rig.view.messages, std::vector<std::string>{kFailed});
  EXPECT_FALSE(rig.view.blockShown);  // the button can be pressed again
  EXPECT_EQ(rig.view.hidden, 0);      // the report stays open
  EXPECT_TRUE(rig.opener.opened().empty());
  EXPECT_TRUE(static_cast<bool>(rig.state.legActive()));
  EXPECT_EQ(rig.state.leg.id, 1);
  EXPECT_EQ(rig.state.leg.track.size(), trackSize);
  EXPECT_EQ(rig.state.airportIcao, "EDDM");
  EXPECT_FALSE(rig.data.Con.Connected());
}

}  // namespace aerotrace::testing

/*
 * Tests how speech start-up and the text and speech switches decide where a message goes, and how
 * repeatLastMessage sends the last message again in both its forms. The fixture's RecordingVoice
 * takes the place of the speech engine, so spoken() lists each phrase that reached it.
 */
#include "monitor/announcements.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "fixture.h"
#include "harness/recording_voice.h"
#include "monitor/checkpoint_evaluation.h"

namespace aerotrace {
namespace {

using testing::MonitorTest;
using testing::outboxText;
using AnnouncementsTest = MonitorTest;

// Each case gives speechStartUp a different factory. A factory that returns null, throws or is
// empty must leave speech unavailable and no voice, and the exception must not escape. switchSetUp
// then turns speech on only where it is available, and turns text on in every case.
TEST(SpeechStartUpTest, AvailabilityFollowsTheFactory) {
  struct Case {
    const char* name;
    VoiceFactory factory;
    bool available;
  };
  const Case cases[] = {
      {"voice", [] { return std::make_unique<RecordingVoice>(); }, true},
      {"none", [] { return std::unique_ptr<Voice>(); }, false},
      {"throws", []() -> std::unique_ptr<Voice> { throw std::runtime_error("no engine"); }, false},
      {"no factory", VoiceFactory{}, false},
  };
  for (const Case& c : cases) {
    SessionState s;
    EXPECT_NO_THROW(speechStartUp(s, c.factory)) << c.name;
    EXPECT_EQ(static_cast<bool>(s.speechAvailable), c.available) << c.name;
    EXPECT_EQ(s.voice != nullptr, c.available) << c.name;
    switchSetUp(s);
    EXPECT_EQ(static_cast<bool>(s.speechEnabled), c.available) << c.name;
    EXPECT_TRUE(s.textEnabled) << c.name;
  }
}

// With no message yet, the repeat reports that itself: the text is shown for 30 seconds, spoken,
// and stored as the last message in both forms.
TEST_F(AnnouncementsTest, RepeatBeforeAnyMessageSaysNoLastMessage) {
  repeatLastMessage(s_);
  EXPECT_EQ(outboxText(s_.flightData), "No last message");
  EXPECT_EQ(s_.flightData.simTextSeconds, 30);
  EXPECT_EQ(spoken(), std::vector<std::string>{"No last message"});
  EXPECT_EQ(s_.lastMessage.Text, "No last message");
  EXPECT_EQ(s_.lastMessage.Speech, "No last message");
}

TEST_F(AnnouncementsTest, SpeechOffStillKeepsBothFormsForARepeat) {
  s_.speechEnabled = false;
  oLegDet cp;
  cp.Descr = "Overhead VOR";
  cp.Speak = "Overhead the V O R";
  cp.cRange = 1;
  cp.MinAlt = -1000, cp.MaxAlt = 50000, cp.MaxSpd = 999, cp.MaxHdg = 360;
  s_.leg.checkpoints = {cp};
  // Speech is off at the capture, so nothing is heard, yet the spoken form is still stored as part
  // of the last message.
  evaluateCheckpoints(s_, clock_, view_);
  EXPECT_EQ(outboxText(s_.flightData), "Overhead VOR");
  EXPECT_TRUE(spoken().empty());

  switchSpeech(s_);
  // Cleared so that the check below shows the repeat queued the text again.
  s_.flightData.simTextPending = false;
  repeatLastMessage(s_);
  EXPECT_EQ(spoken(), std::vector<std::string>{"Overhead the V O R"});
  EXPECT_EQ(outboxText(s_.flightData), "Overhead VOR");
  EXPECT_TRUE(s_.flightData.simTextPending);
}

TEST_F(AnnouncementsTest, SwitchesFlipAndTheMenuShowsThem) {
  switchText(s_);
  EXPECT_FALSE(s_.textEnabled);
  EXPECT_FALSE(messageMenuChecks(s_).text);
  EXPECT_TRUE(messageMenuChecks(s_).speech);
  // With text off, the repeat leaves nothing pending for the simulator but is still spoken once.
  repeatLastMessage(s_);
  EXPECT_FALSE(s_.flightData.simTextPending);
  EXPECT_EQ(spoken().size(), 1u);

  // Speech can be switched on without an engine; nothing is then heard.
  SessionState mute;
  // A factory returning null leaves no voice. Speech can still be switched on and shown checked,
  // and the repeat must not throw.
  speechStartUp(mute, [] { return std::unique_ptr<Voice>(); });
  switchSetUp(mute);
  switchSpeech(mute);
  EXPECT_TRUE(messageMenuChecks(mute).speech);
  EXPECT_NO_THROW(repeatLastMessage(mute));
}

}  // namespace
}  // namespace aerotrace

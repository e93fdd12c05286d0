// The Windows voice. Under Wine the automation object can be made but its
// Speak reports "not implemented": what must hold there is that the failure
// stays silent. On Windows the same test speaks for real.
#include <gtest/gtest.h>
#include <objbase.h>
#include <windows.h>

#include "core/voice.h"

namespace aerotrace {
namespace {

// The voice initialises COM on the window thread for itself and must give
// back exactly what it took: a thread whose COM it left initialised would
// refuse the program's later apartment, one it uninitialised under its
// caller would break the caller's COM.
TEST(SapiVoiceTest, SpeaksAndGivesBackTheThreadsComAsItFoundIt) {
  auto voice = createSystemVoice();
  ASSERT_NE(voice, nullptr);
  voice->speak("Ready to go.");
  voice->speak("");
  voice->speak(std::string("Z\xFCrich"));
  voice.reset();
  // Nothing of the voice's initialisation is left on the thread.
  ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);

  // A caller's own (other) apartment: the voice is still made, and the
  // caller's initialisation stands after it is gone.
  voice = createSystemVoice();
  EXPECT_NE(voice, nullptr);
  voice.reset();
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE)
      << "the caller's COM was undone";
  CoUninitialize();
  CoUninitialize();
}

}  // namespace
}  // namespace aerotrace

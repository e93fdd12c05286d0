/*
 * Sends messages out. speakText passes text to the optional voice and swallows its exceptions.
 * showSimText writes blank-padded text into the flight-data outbox and marks it pending for the
 * reader pass.
 */
#include "monitor/output.h"

#include <algorithm>

namespace aerotrace {

void speakText(SessionState& s, const std::string& text) {
  if (!s.voice) return;
  try {
    s.voice->speak(text);
  } catch (...) {
    // Speech is a courtesy; a broken engine must never disturb the flight.
  }
}

bool showSimText(SessionState& s, const std::string& text, std::int32_t seconds) {
  FlightData& fd = s.flightData;
  constexpr std::size_t kChars = 127;
  const std::size_t n = std::min(text.size(), kChars);
  std::copy_n(text.begin(), n, fd.simText.begin());
  std::fill(fd.simText.begin() + static_cast<std::ptrdiff_t>(n),
            fd.simText.begin() + static_cast<std::ptrdiff_t>(kChars), ' ');
  fd.simTextSeconds = seconds;
  fd.simTextPending = true;
  if (s.simTextHeard) {
    std::string shown(fd.simText.data(), kChars);
    // The listener gets the text without trailing blanks; an all-blank text becomes empty, because
    // npos + 1 wraps to 0.
    shown.erase(shown.find_last_not_of(' ') + 1);
    s.simTextHeard(shown, seconds);
  }
  return true;
}

}  // namespace aerotrace

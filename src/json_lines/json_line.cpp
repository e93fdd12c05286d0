/*
 * Builds event-log lines with nlohmann's ordered JSON and makes byte strings fit to be placed in
 * them: valid UTF-8 passes through unchanged, and any other text is re-encoded byte by byte as
 * Latin-1.
 */
#include "json_lines/json_line.h"

namespace aerotrace {
namespace {

// Length of the UTF-8 sequence at `i`, 0 when none starts there (overlong
// forms, surrogates and code points past U+10FFFF included).
std::size_t utf8SequenceAt(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  if (b < 0x80) return 1;
  std::size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  // Lead bytes 0xC0 and 0xC1 could only start overlong two-byte forms, so two-byte leads begin at
  // 0xC2.
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    // Narrowing the second byte's range rules out overlong forms after 0xE0 and 0xF0, surrogates
    // after 0xED, and code points past U+10FFFF after 0xF4.
    if (b == 0xE0) lo = 0xA0;
    if (b == 0xED) hi = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    if (b == 0xF0) lo = 0x90;
    if (b == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as invalid.
  if (i + n > s.size()) return 0;
  if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return n;
}

bool validUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = utf8SequenceAt(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

}  // namespace

std::string jsonText(std::string_view bytes) {
  if (validUtf8(bytes)) return std::string(bytes);
  std::string out;
  // Each input byte gives at most two output bytes, so twice the length is enough.
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x80) {
      out += c;
    } else {
      // Example: 0xE9 becomes 0xC3 0xA9, the top two bits going into the lead byte and the low six
      // into the continuation byte.
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

EventJson eventObject(double t, std::string_view event) {
  EventJson e = EventJson::object();
  // Set first, so that in the ordered object t and event lead every line.
  e["t"] = t;
  e["event"] = std::string(event);
  return e;
}

std::string eventLine(const EventJson& event) { return event.dump(); }

}  // namespace aerotrace

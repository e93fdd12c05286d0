#pragma once

// X-Plane's UDP data interface (X-Plane 11 and 12): RREF subscriptions and
// their answers, and DREF writes. Plain bytes, no system calls; the link and
// the stand-in build on it. Every number is little-endian.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace aerotrace::xplane {

inline constexpr std::uint16_t kDefaultPort = 49000;
// "RREF" and a fifth byte, then the request's frequency, index and path.
inline constexpr std::size_t kRrefRequestSize = 5 + 4 + 4 + 400;
// "DREF" and a fifth byte, then the value and the path.
inline constexpr std::size_t kDrefSize = 5 + 4 + 500;
// "RREF,", then index and value pairs.
inline constexpr std::size_t kAnswerHeader = 5;
inline constexpr std::size_t kAnswerPair = 8;

struct RrefRequest {
  std::int32_t frequency = 0;  // answers a second; 0 ends the subscription
  std::int32_t index = 0;      // the client's own number, sent back with each value
  std::string dataref;         // a path, with "[n]" for one element of an array
};

struct RrefValue {
  std::int32_t index = 0;
  float value = 0;
};

struct DrefWrite {
  float value = 0;
  std::string dataref;
};

std::vector<std::uint8_t> encode(const RrefRequest& r);
std::vector<std::uint8_t> encode(const DrefWrite& w);
std::vector<std::uint8_t> encodeAnswer(std::span<const RrefValue> values);

// None when the datagram is not of that kind or not of its length.
std::optional<RrefRequest> decodeRrefRequest(std::span<const std::uint8_t> bytes);
std::optional<DrefWrite> decodeDref(std::span<const std::uint8_t> bytes);
std::optional<std::vector<RrefValue>> decodeAnswer(std::span<const std::uint8_t> bytes);

}  // namespace aerotrace::xplane

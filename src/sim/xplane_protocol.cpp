/*
 * Builds and reads the byte layouts of X-Plane's UDP datagrams: fixed-size RREF subscription
 * requests, fixed-size DREF writes, and RREF answers of any length made of index and value pairs.
 * Each encoder starts from a zeroed buffer tagged by withTag, then copies fields at fixed offsets,
 * so unused path bytes stay zero. Each decoder checks the tag and the length before it reads, so a
 * datagram of the wrong kind or size yields no value. Numbers are copied as raw bytes with memcpy,
 * so they go out in the host's own byte order.
 */
#include "sim/xplane_protocol.h"

#include <algorithm>
#include <cstring>

namespace aerotrace::xplane {

namespace {

// Copies n raw bytes into out at offset at; the caller has already sized out to hold them.
void put(std::vector<std::uint8_t>& out, std::size_t at, const void* p, std::size_t n) {
  std::memcpy(out.data() + at, p, n);
}

// Reads through memcpy rather than a pointer cast, so an unaligned offset such as 5 is fine.
template <typename T>
T get(std::span<const std::uint8_t> bytes, std::size_t at) {
  T v;
  std::memcpy(&v, bytes.data() + at, sizeof v);
  return v;
}

// Requires at least 5 bytes so that decodeAnswer may read bytes[4]; only the first four bytes of
// the tag are compared.
bool startsWith(std::span<const std::uint8_t> bytes, std::string_view tag) {
  return bytes.size() >= 5 && std::memcmp(bytes.data(), tag.data(), 4) == 0;
}

// A zero-terminated path in a fixed field: the field need not end in zero.
std::string path(std::span<const std::uint8_t> field) {
  const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
  return {field.begin(), end};
}

// The zero fill is what leaves the fifth byte zero in requests and writes, and the unused tail of
// their path fields zero.
std::vector<std::uint8_t> withTag(std::string_view tag, std::size_t size) {
  std::vector<std::uint8_t> out(size, 0);
  put(out, 0, tag.data(), 4);
  return out;
}

}  // namespace

std::vector<std::uint8_t> encode(const RrefRequest& r) {
  std::vector<std::uint8_t> out = withTag("RREF", kRrefRequestSize);
  put(out, 5, &r.frequency, 4);
  put(out, 9, &r.index, 4);
  // At most 399 path bytes go into the 400-byte field, so at least one zero byte always ends the
  // path; a longer path is cut short.
  put(out, 13, r.dataref.data(), std::min<std::size_t>(r.dataref.size(), 399));
  return out;
}

std::vector<std::uint8_t> encode(const DrefWrite& w) {
  std::vector<std::uint8_t> out = withTag("DREF", kDrefSize);
  put(out, 5, &w.value, 4);
  // As for requests: at most 499 bytes of a 500-byte field, so the path always ends in a zero
  // byte.
  put(out, 9, w.dataref.data(), std::min<std::size_t>(w.dataref.size(), 499));
  return out;
}

std::vector<std::uint8_t> encodeAnswer(std::span<const RrefValue> values) {
  // Example: two values give 5 + 2 * 8 = 21 bytes.
  std::vector<std::uint8_t> out = withTag("RREF", kAnswerHeader + values.size() * kAnswerPair);
  out[4] = ',';
  std::size_t at = kAnswerHeader;
  for (const RrefValue& v : values) {
    put(out, at, &v.index, 4);
    put(out, at + 4, &v.value, 4);
    at += kAnswerPair;
  }
  return out;
}

std::optional<RrefRequest> decodeRrefRequest(std::span<const std::uint8_t> bytes) {
  if (!startsWith(bytes, "RREF") || bytes.size() != kRrefRequestSize) return std::nullopt;
  return RrefRequest{get<std::int32_t>(bytes, 5), get<std::int32_t>(bytes, 9),
                     path(bytes.subspan(13))};
}

std::optional<DrefWrite> decodeDref(std::span<const std::uint8_t> bytes) {
  if (!startsWith(bytes, "DREF") || bytes.size() != kDrefSize) return std::nullopt;
  return DrefWrite{get<float>(bytes, 5), path(bytes.subspan(9))};
}

std::optional<std::vector<RrefValue>> decodeAnswer(std::span<const std::uint8_t> bytes) {
  // An answer's fifth byte is ',' where a request's is zero.
  if (!startsWith(bytes, "RREF") || bytes[4] != ',' ||
      (bytes.size() - kAnswerHeader) % kAnswerPair != 0) {
    return std::nullopt;
  }
  std::vector<RrefValue> values;
  // Each pair holds an int32 index at `at` and a float value at `at + 4`.
  for (std::size_t at = kAnswerHeader; at < bytes.size(); at += kAnswerPair) {
    values.push_back({get<std::int32_t>(bytes, at), get<float>(bytes, at + 4)});
  }
  return values;
}

}  // namespace aerotrace::xplane

/*
 * Encodes a GridMap into the map file's bytes, and decodes those bytes back into a projected
 * WorldMap. Encoding writes the magic, then the four grid doubles as raw 64-bit words, then the
 * land and border lines as zigzagged LEB128 deltas, and last the FNV-1a of every byte before it.
 * Decoding checks the magic and the checksum before a MapReader walks the body. Every read checks
 * how much is left, so a short body, an overlong number, an impossible count, a bad grid, a point
 * off the globe or trailing bytes all throw MapFileError through damaged. readWorldMap caps the
 * file's size before it reads the file whole.
 */
#include "map/world_map_file.h"

#include <bit>
#include <cmath>
#include <fstream>

#include "map/mercator.h"

namespace aerotrace {
namespace {

constexpr std::string_view kMagic = "AEROMAP1";
constexpr std::size_t kChecksumSize = 8;
// Five 7-bit groups carry 35 bits.
constexpr int kMaxNumberBytes = 5;
// Far more than Natural Earth's finest scale needs; a larger file is not ours.
constexpr std::uintmax_t kMaxFileSize = 16u << 20;
// A point a hair off the grid's edge is the grid's rounding, not damage.
constexpr double kEdge = 1e-6;

// These are FNV-1a's 64-bit offset basis and prime; each byte is xored in, then the hash is
// multiplied.
std::uint64_t fnv1a(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3u;
  }
  return hash;
}

void putWord(std::string& out, std::uint64_t word) {
  // The lowest byte goes first, which makes the word little-endian.
  for (int i = 0; i < 8; ++i) out += static_cast<char>((word >> (8 * i)) & 0xffu);
}

// Low seven bits come first, with the high bit set on every byte but the last; 300 becomes 0xAC
// 0x02.
void putNumber(std::string& out, std::uint64_t n) {
  while (n >= 0x80) {
    out += static_cast<char>((n & 0x7fu) | 0x80u);
    n >>= 7;
  }
  out += static_cast<char>(n);
}

std::uint64_t zigzag(std::int64_t n) {
  // The sign moves to the low bit: 0 becomes 0, -1 becomes 1, 1 becomes 2 and -2 becomes 3.
  // Negating n + 1 rather than n stays in range even for the smallest int64.
  return n < 0 ? (static_cast<std::uint64_t>(-(n + 1)) << 1) | 1u
               : static_cast<std::uint64_t>(n) << 1;
}

std::int64_t unzigzag(std::uint64_t n) {
  // Undoes zigzag: an odd n is negative, an even one is not.
  return (n & 1u) != 0 ? -static_cast<std::int64_t>(n >> 1) - 1 : static_cast<std::int64_t>(n >> 1);
}

void putLines(std::string& out, const std::vector<GridLine>& lines) {
  putNumber(out, lines.size());
  for (const GridLine& line : lines) {
    putNumber(out, line.size());
    std::int64_t east = 0, north = 0;
    for (const auto& [e, n] : line) {
      // Each point is stored as its step from the one before, and the first as its step from (0,
      // 0), which matches what lines() adds back.
      putNumber(out, zigzag(e - east));
      putNumber(out, zigzag(n - north));
      east = e;
      north = n;
    }
  }
}

[[noreturn]] void damaged(const std::string& why) {
  throw MapFileError("The map file is damaged (" + why + ").");
}

// Reads the body of a file whose frame (magic, checksum) was checked.
class MapReader {
 public:
  explicit MapReader(std::string_view body) : body_(body) {}

  std::uint64_t rawWord() {
    // at_ never passes the body's size, so this subtraction cannot wrap.
    if (body_.size() - at_ < 8) damaged("it ends early");
    std::uint64_t w = 0;
    for (std::size_t i = 0; i < 8; ++i) {
      w |= static_cast<std::uint64_t>(static_cast<unsigned char>(body_[at_ + i])) << (8 * i);
    }
    at_ += 8;
    return w;
  }
  double word() { return std::bit_cast<double>(rawWord()); }

  std::uint64_t number() {
    std::uint64_t n = 0;
    for (int i = 0; i < kMaxNumberBytes; ++i) {
      if (at_ == body_.size()) damaged("it ends early");
      const auto byte = static_cast<unsigned char>(body_[at_++]);
      n |= static_cast<std::uint64_t>(byte & 0x7fu) << (7 * i);
      // A clear high bit ends the number; a fifth byte that still has it set is refused below.
      if ((byte & 0x80u) == 0) return n;
    }
    damaged("a number is too long");
  }

  // A count of things that take at least `leastBytes` each: never more
  // than what is left of the file could hold.
  std::size_t count(std::size_t leastBytes) {
    const std::uint64_t n = number();
    // Dividing rather than multiplying avoids overflow: with 10 bytes left and 2 per item, at most
    // 5 items are allowed.
    if (n > (body_.size() - at_) / leastBytes) damaged("a count runs past its end");
    return static_cast<std::size_t>(n);
  }

  void lines(const MapGrid& grid, std::size_t leastPoints, std::vector<MapLine>& out) {
    // A line: its count and at least its least points, two bytes each.
    // Nothing is reserved ahead of what is read: a count the file
    // cannot back never costs memory.
    const std::size_t n = count(1 + 2 * leastPoints);
    for (std::size_t i = 0; i < n; ++i) {
      // Each point takes at least two bytes, one for each of its numbers.
      const std::size_t points = count(2);
      if (points < leastPoints) damaged("a line is too short");
      std::vector<PlanePoint> line;
      std::int64_t east = 0, north = 0;
      for (std::size_t k = 0; k < points; ++k) {
        east += unzigzag(number());
        north += unzigzag(number());
        const double longitude =
            grid.longitudeOrigin + static_cast<double>(east) * grid.longitudeStep;
        const double latitude =
            grid.latitudeOrigin + static_cast<double>(north) * grid.latitudeStep;
        // The negated test also refuses NaN, which fails every comparison.
        if (!(std::abs(longitude) <= 180 + kEdge && std::abs(latitude) <= 90 + kEdge)) {
          damaged("a point lies off the globe");
        }
        // toPlane holds latitudes beyond the Mercator limit, so points near the poles still
        // project.
        line.push_back(toPlane(latitude, longitude));
      }
      out.push_back(mapLine(std::move(line)));
    }
  }

  bool atEnd() const { return at_ == body_.size(); }

 private:
  std::string_view body_;
  std::size_t at_ = 0;
};

bool goodGrid(const MapGrid& g) {
  // A step must be finite, above zero and at most one degree; NaN fails this.
  const auto step = [](double s) { return std::isfinite(s) && s > 0 && s <= 1; };
  return step(g.longitudeStep) && step(g.latitudeStep) && std::abs(g.longitudeOrigin) <= 180 &&
         std::abs(g.latitudeOrigin) <= 90;
}

}  // namespace

std::string encodeWorldMap(const GridMap& map) {
  std::string out(kMagic);
  putWord(out, std::bit_cast<std::uint64_t>(map.grid.longitudeStep));
  putWord(out, std::bit_cast<std::uint64_t>(map.grid.latitudeStep));
  putWord(out, std::bit_cast<std::uint64_t>(map.grid.longitudeOrigin));
  putWord(out, std::bit_cast<std::uint64_t>(map.grid.latitudeOrigin));
  putLines(out, map.land);
  putLines(out, map.borders);
  putWord(out, fnv1a(out));
  return out;
}

std::uint64_t worldMapChecksum(std::string_view framed) { return fnv1a(framed); }

WorldMap decodeWorldMap(std::string_view bytes) {
  // A wrong magic gets its own message, apart from damage to a file of this kind.
  if (bytes.size() < kMagic.size() || bytes.substr(0, kMagic.size()) != kMagic) {
    throw MapFileError("The map file is not a map of this program.");
  }
  if (bytes.size() < kMagic.size() + kChecksumSize) damaged("it ends early");
  const std::string_view framed = bytes.substr(0, bytes.size() - kChecksumSize);
  // The last eight bytes are read as the checksum by a reader of their own.
  MapReader sum(bytes.substr(framed.size()));
  if (sum.rawWord() != fnv1a(framed)) {
    damaged("its checksum does not match");
  }

  // The reader starts after the magic and stops before the checksum.
  MapReader reader(framed.substr(kMagic.size()));
  MapGrid grid;
  grid.longitudeStep = reader.word();
  grid.latitudeStep = reader.word();
  grid.longitudeOrigin = reader.word();
  grid.latitudeOrigin = reader.word();
  if (!goodGrid(grid)) damaged("its grid is out of range");
  WorldMap map;
  // Land outlines need at least three points and borders at least two.
  reader.lines(grid, 3, map.land);
  reader.lines(grid, 2, map.borders);
  if (!reader.atEnd()) damaged("bytes follow its borders");
  return map;
}

WorldMap readWorldMap(const std::filesystem::path& file) {
  std::error_code error;
  // The error_code form reports failure without throwing.
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) throw MapFileError("The map file " + file.string() + " cannot be read.");
  if (size > kMaxFileSize) damaged("it is far too large");
  std::ifstream in(file, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  // A read shorter than the size just found counts as a failure.
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    throw MapFileError("The map file " + file.string() + " cannot be read.");
  }
  return decodeWorldMap(bytes);
}

}  // namespace aerotrace

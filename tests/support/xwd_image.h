#pragma once

// A picture of a whole virtual display as Xvfb keeps it with -fbdir: an
// X window dump (XWD) whose header is big-endian and whose pixels are in
// the byte order it names. Only 32-bit true-colour pixels, what the test
// displays use; anything else reads as a null image.

#include <QImage>
#include <cstdint>
#include <string>

namespace aerotrace::testing {

inline QImage xwdImage(const std::string& bytes) {
  const auto byteAt = [&bytes](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at]));
  };
  const auto word = [&](std::size_t at, bool msbFirst) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      const std::uint32_t b = byteAt(at + i);
      v |= msbFirst ? b << (8 * (3 - i)) : b << (8 * i);
    }
    return v;
  };
  // The header's fields, each a 32-bit word.
  enum : std::size_t {
    kHeaderSize = 0,
    kVersion = 1,
    kFormat = 2,
    kWidth = 4,
    kHeight = 5,
    kByteOrder = 7,
    kBitsPerPixel = 11,
    kBytesPerLine = 12,
    kRedMask = 14,
    kGreenMask = 15,
    kBlueMask = 16,
    kColours = 19,
    kFields = 25
  };
  if (bytes.size() < kFields * 4) return {};
  const auto field = [&](std::size_t f) { return word(f * 4, true); };
  if (field(kVersion) != 7 || field(kFormat) != 2 /* ZPixmap */ || field(kBitsPerPixel) != 32) {
    return {};
  }
  const std::uint32_t width = field(kWidth), height = field(kHeight);
  const std::size_t stride = field(kBytesPerLine);
  const std::size_t data = std::size_t{field(kHeaderSize)} + std::size_t{field(kColours)} * 12;
  if (width == 0 || height == 0 || stride < width * 4 || bytes.size() < data + stride * height) {
    return {};
  }
  const bool msbFirst = field(kByteOrder) == 1;
  // Each mask's lowest bit, and its channel's value scaled to 8 bits.
  const auto channel = [](std::uint32_t pixel, std::uint32_t mask) -> int {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) ++shift;
    const std::uint32_t top = mask >> shift;
    return static_cast<int>(((pixel & mask) >> shift) * 255u / top);
  };
  const std::uint32_t red = field(kRedMask), green = field(kGreenMask), blue = field(kBlueMask);
  QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::uint32_t pixel = word(data + y * stride + x * 4, msbFirst);
      image.setPixel(static_cast<int>(x), static_cast<int>(y),
                     qRgb(channel(pixel, red), channel(pixel, green), channel(pixel, blue)));
    }
  }
  return image;
}

}  // namespace aerotrace::testing

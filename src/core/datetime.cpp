/*
 * Converts between the day-count DateTime, whole milliseconds and calendar parts, and parses UTC
 * instant text. Every conversion goes through toMilliseconds, which rounds to the nearest
 * millisecond, so decoding, encoding and differences all work on integers. Calendar arithmetic
 * uses std::chrono civil dates, shifted by the 25,569 days between 1899-12-30 and the Unix epoch.
 */
#include "core/datetime.h"

#include <cmath>

namespace aerotrace {
namespace {

constexpr std::int64_t kMsDay = 86'400'000;
// Days from 1899-12-30 to 1970-01-01.
constexpr std::int64_t kEpochOffsetDays = 25'569;

// Rounds toward negative infinity, where C++ division truncates. For -1 ms, plain division gives
// day 0, but this gives day -1, so the instant decodes as 23:59:59.999 of the previous day rather
// than as a negative hour.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Reads exactly n ASCII digits starting at `at`. It fails when the text is too short or any byte
// is not a digit; on failure, out may hold a partial value.
bool digits(const std::string& s, std::size_t at, std::size_t n, int& out) {
  if (at + n > s.size()) return false;
  out = 0;
  for (std::size_t i = at; i < at + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

// month must be 1 to 12, which parseUtcInstant checks before calling. By the Gregorian rule, 1900
// has 28 days in February and 2000 has 29.
int daysIn(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::int64_t toMilliseconds(DateTime t) {
  const double ms = std::nearbyint(t * kMsPerDay);
  // Keep far-off or broken values inside the integer range.
  constexpr double kLimit = 9.0e15;
  // Written as a negated comparison so that NaN, which compares false both ways, also lands on the
  // lower limit.
  if (!(ms > -kLimit)) return static_cast<std::int64_t>(-kLimit);
  if (!(ms < kLimit)) return static_cast<std::int64_t>(kLimit);
  return static_cast<std::int64_t>(ms);
}

DateTime fromMilliseconds(std::int64_t ms) { return static_cast<double>(ms) / kMsPerDay; }

DateTimeParts decode(DateTime t) {
  const std::int64_t ms = toMilliseconds(t);
  const std::int64_t days = floorDiv(ms, kMsDay);
  // Because days is floored, rest always lies from 0 to 86,399,999.
  std::int64_t rest = ms - days * kMsDay;
  const std::chrono::sys_days sd{std::chrono::days{days - kEpochOffsetDays}};
  const std::chrono::year_month_day ymd{sd};
  DateTimeParts p;
  p.year = static_cast<int>(ymd.year());
  p.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  p.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  p.hour = static_cast<int>(rest / 3'600'000);
  rest %= 3'600'000;
  p.minute = static_cast<int>(rest / 60'000);
  rest %= 60'000;
  p.second = static_cast<int>(rest / 1000);
  p.millisecond = static_cast<int>(rest % 1000);
  return p;
}

DateTime encode(const DateTimeParts& p) {
  using namespace std::chrono;
  const year_month_day ymd{year{p.year}, month{static_cast<unsigned>(p.month)},
                           day{static_cast<unsigned>(p.day)}};
  const std::int64_t days = sys_days{ymd}.time_since_epoch().count() + kEpochOffsetDays;
  const std::int64_t ms = days * kMsDay + std::int64_t{p.hour} * 3'600'000 +
                          std::int64_t{p.minute} * 60'000 + std::int64_t{p.second} * 1000 +
                          p.millisecond;
  return fromMilliseconds(ms);
}

DateTime fromSysTime(std::chrono::system_clock::time_point tp) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(tp.time_since_epoch());
  return fromMilliseconds(ms.count() + kEpochOffsetDays * kMsDay);
}

std::int64_t wholeSecondsBetween(DateTime from, DateTime to) {
  // Division truncates toward zero, so -1,500 ms gives -1 and 1,500 ms gives 1.
  return (toMilliseconds(to) - toMilliseconds(from)) / 1000;
}

std::optional<DateTime> parseUtcInstant(const std::string& text) {
  DateTimeParts p;
  // The four-digit read checks its own bounds. The size test that follows guards the direct index
  // reads up to position 18.
  if (!digits(text, 0, 4, p.year) || text.size() < 19 || text[4] != '-' ||
      !digits(text, 5, 2, p.month) || text[7] != '-' || !digits(text, 8, 2, p.day) ||
      (text[10] != 'T' && text[10] != 't' && text[10] != ' ') || !digits(text, 11, 2, p.hour) ||
      text[13] != ':' || !digits(text, 14, 2, p.minute) || text[16] != ':' ||
      !digits(text, 17, 2, p.second)) {
    return std::nullopt;
  }
  std::size_t at = 19;
  if (at < text.size() && text[at] == '.') {
    ++at;
    // The first fraction digit counts 100 ms, the second 10, the third 1. From the fourth on,
    // scale is 0, so ".2509" gives 250.
    int scale = 100;
    const std::size_t first = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      p.millisecond += (text[at] - '0') * scale;
      scale /= 10;
      ++at;
    }
    // A dot with no digit after it is rejected.
    if (at == first) return std::nullopt;
  }
  if (at < text.size() && (text[at] == 'Z' || text[at] == 'z')) ++at;
  if (at != text.size()) return std::nullopt;
  // Years before 1900 are rejected, and so is a seconds value of 60.
  if (p.year < 1900 || p.month < 1 || p.month > 12 || p.day < 1 ||
      p.day > daysIn(p.year, p.month) || p.hour > 23 || p.minute > 59 || p.second > 59) {
    return std::nullopt;
  }
  return encode(p);
}

}  // namespace aerotrace

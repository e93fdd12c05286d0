/*
 * Formats a DateTime as fixed-width, zero-padded text. It decodes the instant into parts and joins
 * the fields with literal separators, so the output does not depend on the locale.
 */
#include "core/date_text.h"

#include <cstdio>

namespace aerotrace {
namespace {

// The width is a minimum: 7 gives "07", while 123 still prints all three digits.
std::string twoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

std::string fourDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d", v);
  return buf;
}

std::string threeDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03d", v);
  return buf;
}

}  // namespace

std::string formatDayMonthYear(DateTime t) {
  const DateTimeParts p = decode(t);
  return twoDigits(p.day) + "-" + twoDigits(p.month) + "-" + fourDigits(p.year);
}

std::string formatYearMonthDay(DateTime t) {
  const DateTimeParts p = decode(t);
  return fourDigits(p.year) + "/" + twoDigits(p.month) + "/" + twoDigits(p.day);
}

std::string formatHourMinute(DateTime t) {
  const DateTimeParts p = decode(t);
  return twoDigits(p.hour) + ":" + twoDigits(p.minute);
}

std::string formatIsoUtc(DateTime t) {
  const DateTimeParts p = decode(t);
  std::string text = fourDigits(p.year) + "-" + twoDigits(p.month) + "-" + twoDigits(p.day) + "T" +
                     twoDigits(p.hour) + ":" + twoDigits(p.minute) + ":" + twoDigits(p.second);
  // The fraction appears only when non-zero: 12:00:00.250 gives "12:00:00.250Z", but 12:00:00.000
  // gives "12:00:00Z".
  if (p.millisecond != 0) text += "." + threeDigits(p.millisecond);
  return text + "Z";
}

}  // namespace aerotrace

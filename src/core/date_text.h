#pragma once

#include <string>

#include "core/datetime.h"

namespace aerotrace {

// Date and time texts as the windows show them, with "-" / "/" and ":" as
// separators whatever the locale.
std::string formatDayMonthYear(DateTime t);  // "dd-mm-yyyy"
std::string formatYearMonthDay(DateTime t);  // "YYYY/MM/DD"
std::string formatHourMinute(DateTime t);    // "HH:MM"
// "YYYY-MM-DDTHH:MM:SSZ", with ".mmm" before the Z when the instant is not
// a whole second: the form other programs read a UTC instant in.
std::string formatIsoUtc(DateTime t);

}  // namespace aerotrace

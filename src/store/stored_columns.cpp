/*
 * Builds the placeholder list for n bound values: 3 gives "?, ?, ?", 0 an empty string.
 */
#include "store/stored_columns.h"

namespace aerotrace {

std::string placeholders(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += i ? ", ?" : "?";
  return s;
}

}  // namespace aerotrace

#include "tours/tours_settings.h"

#include <cstdlib>

namespace aerotrace {

std::string toursUrl(const std::string& builtIn) {
  const char* env = std::getenv("AEROTRACE_TOURS");
  if (env && *env) return env;
  return builtIn;
}

}  // namespace aerotrace

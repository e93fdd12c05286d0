#pragma once

#include <string>

namespace aerotrace {

// Where the tours database is: the environment variable AEROTRACE_TOURS when
// it is set and not empty, else the address built into the program (the
// CMake cache variable AEROTRACE_TOURS_URL, by default the SQLite demo
// database of the build; a package's own, see scripts/package). Forms:
// mysql://USER:PASSWORD@HOST:PORT/DB or sqlite:PATH.
std::string toursUrl(const std::string& builtIn);

}  // namespace aerotrace

#pragma once

#include <memory>
#include <string>

#include "db/driver.h"
#include "db/mariadb_driver.h"

namespace aerotrace::db {

// The two drivers behind a connection URL.
std::unique_ptr<Driver> makeSqliteDriver(std::string path);
std::unique_ptr<Driver> makeMariaDbDriver(MariaDbSettings settings);

}  // namespace aerotrace::db

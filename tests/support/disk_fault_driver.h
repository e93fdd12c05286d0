#pragma once

// A local store's driver that wraps the real one and fails every write while
// a test says the disk does (full, read-only), with SQLite's own words; reads
// go through. It reaches the store through StoreOpening::wrapDriver.

#include <memory>
#include <string>
#include <vector>

#include "db/db_error.h"
#include "db/driver.h"
#include "forwarding_driver.h"
#include "store/local_store.h"

namespace aerotrace::testing {

inline constexpr const char* kDiskFull = "database or disk is full";
inline constexpr const char* kReadOnly = "attempt to write a readonly database";

struct DiskFaults {
  std::string failing;  // what SQLite says of each write; empty: the disk works
  int refused = 0;      // writes refused so far
};

class DiskFaultDriver final : public ForwardingDriver {
 public:
  DiskFaultDriver(std::unique_ptr<db::Driver> real, std::shared_ptr<DiskFaults> faults)
      : ForwardingDriver(std::move(real)), faults_(std::move(faults)) {}

  db::StatementResult run(const std::string& sql, const std::vector<db::Value>& params) override {
    if (!sql.starts_with("SELECT") && !sql.starts_with("BEGIN") && !sql.starts_with("ROLLBACK")) {
      refuseWhileFailing();
    }
    return ForwardingDriver::run(sql, params);
  }
  void commit() override {
    refuseWhileFailing();
    ForwardingDriver::commit();
  }

 private:
  void refuseWhileFailing() {
    if (faults_->failing.empty()) return;
    ++faults_->refused;
    throw db::DbError("step: " + faults_->failing);
  }

  std::shared_ptr<DiskFaults> faults_;
};

// The store opening that puts `faults` under every file the store opens.
inline StoreOpening failingDisk(std::shared_ptr<DiskFaults> faults) {
  StoreOpening opening;
  opening.wrapDriver = [faults](std::unique_ptr<db::Driver> real) -> std::unique_ptr<db::Driver> {
    return std::make_unique<DiskFaultDriver>(std::move(real), faults);
  };
  return opening;
}

}  // namespace aerotrace::testing

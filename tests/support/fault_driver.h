#pragma once

// A database driver that wraps a real one and fails where a test says: the
// server gone when a transaction begins, or the answer to a commit lost
// after the server applied it (the connection dropped between the two).

#include <memory>
#include <string>
#include <vector>

#include "db/db_error.h"
#include "db/driver.h"
#include "forwarding_driver.h"

namespace aerotrace::testing {

struct DriverFaults {
  int beginsRefused = 0;  // the next n transactions find the server gone
  int answersLost = 0;    // the next n commits are applied, then the line drops
  int commits = 0;        // commits the server applied
};

class FaultDriver final : public ForwardingDriver {
 public:
  FaultDriver(std::unique_ptr<db::Driver> real, std::shared_ptr<DriverFaults> faults)
      : ForwardingDriver(std::move(real)), faults_(std::move(faults)) {}

  void begin() override {
    if (faults_->beginsRefused > 0) {
      --faults_->beginsRefused;
      throw db::DbError("Can't connect to server (test)");
    }
    ForwardingDriver::begin();
  }
  void commit() override {
    ForwardingDriver::commit();
    ++faults_->commits;
    if (faults_->answersLost > 0) {
      --faults_->answersLost;
      disconnect();
      throw db::DbError("Lost connection to server during query (test)");
    }
  }

 private:
  std::shared_ptr<DriverFaults> faults_;
};

}  // namespace aerotrace::testing

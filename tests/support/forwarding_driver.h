#pragma once

// A database driver that hands everything to a real one: the tests' faulty
// drivers override only where they fail.

#include <memory>
#include <string>
#include <vector>

#include "db/driver.h"

namespace aerotrace::testing {

class ForwardingDriver : public db::Driver {
 public:
  explicit ForwardingDriver(std::unique_ptr<db::Driver> real) : real_(std::move(real)) {}

  bool connect(std::chrono::seconds timeout) override { return real_->connect(timeout); }
  void disconnect() override { real_->disconnect(); }
  bool connected() const override { return real_->connected(); }
  db::StatementResult run(const std::string& sql, const std::vector<db::Value>& params) override {
    return real_->run(sql, params);
  }
  void begin() override { real_->begin(); }
  void commit() override { real_->commit(); }
  void rollback() override { real_->rollback(); }
  bool fileMoved() override { return real_->fileMoved(); }

 private:
  std::unique_ptr<db::Driver> real_;
};

}  // namespace aerotrace::testing

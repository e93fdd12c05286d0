#pragma once

// A database driver whose server answers every statement with the one row
// it was given, whatever was asked: a server that answers short or wide.

#include <string>
#include <utility>
#include <vector>

#include "db/driver.h"

namespace aerotrace::testing {

class OneRowDriver final : public db::Driver {
 public:
  explicit OneRowDriver(std::vector<db::Value> row) : row_(std::move(row)) {}
  bool connect(std::chrono::seconds) override { return true; }
  void disconnect() override {}
  bool connected() const override { return true; }
  db::StatementResult run(const std::string&, const std::vector<db::Value>&) override {
    db::StatementResult r;
    r.rows.push_back(row_);
    return r;
  }
  void begin() override {}
  void commit() override {}
  void rollback() override {}

 private:
  std::vector<db::Value> row_;
};

}  // namespace aerotrace::testing

// The rows of the tours tables, which the network's staff edit by hand and
// a server answers as it likes: every unit of work that reads them, over a
// driver that answers each statement with values of the input (any type,
// NULLs, rows longer or shorter than asked, failures anywhere). A unit may
// fail with the database's error, as against a real server; nothing else.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "db/db_error.h"
#include "db/driver.h"
#include "harness/event_log.h"
#include "results/leg_history.h"
#include "results/outbox_uploads.h"
#include "results/result_store.h"
#include "tours/leg_selection.h"
#include "tours/tour_data.h"
#include "tours/tour_reads.h"

namespace {

using aerotrace::db::DbError;
using aerotrace::db::StatementResult;
using aerotrace::db::Value;

class AnsweringDriver final : public aerotrace::db::Driver {
 public:
  explicit AnsweringDriver(FuzzedDataProvider& in) : in_(in) {}

  bool connect(std::chrono::seconds) override {
    connected_ = in_.ConsumeProbability<float>() < 0.95f;
    return connected_;
  }
  void disconnect() override { connected_ = false; }
  bool connected() const override { return connected_; }

  StatementResult run(const std::string& sql, const std::vector<Value>&) override {
    mayFail();
    StatementResult r;
    if (sql.rfind("SELECT", 0) == 0) {
      const std::size_t selected = columnsOf(sql);
      const int rows = in_.ConsumeIntegralInRange(0, 6);
      for (int i = 0; i < rows; ++i) {
        std::size_t width = selected;
        // Now and then a server that answers with another width.
        if (in_.ConsumeProbability<float>() < 0.03f)
          width = in_.ConsumeIntegralInRange<std::size_t>(0, 12);
        std::vector<Value> row;
        for (std::size_t c = 0; c < width; ++c) row.push_back(value());
        r.rows.push_back(std::move(row));
      }
    } else {
      r.affectedRows = in_.ConsumeIntegral<std::int64_t>();
      r.insertId = in_.ConsumeIntegral<std::int64_t>();
    }
    return r;
  }
  void begin() override { mayFail(); }
  void commit() override { mayFail(); }
  void rollback() override { mayFail(); }

 private:
  void mayFail() {
    if (in_.ConsumeProbability<float>() < 0.02f) throw DbError("the server said no (fuzz)");
  }

  // "SELECT a, b FROM": the columns asked for; the Table counts on them.
  static std::size_t columnsOf(const std::string& sql) {
    const std::size_t from = sql.find(" FROM ");
    std::size_t n = 1;
    for (std::size_t i = 0; i < from && i < sql.size(); ++i) n += sql[i] == ',';
    return n;
  }

  Value value() {
    switch (in_.ConsumeIntegralInRange(0, 4)) {
      case 0: return std::monostate{};
      case 1: return in_.ConsumeIntegral<std::int64_t>();
      case 2: return in_.ConsumeFloatingPoint<double>();
      case 3: return in_.ConsumeRandomLengthString(300);
      default: {
        aerotrace::db::Temporal t;
        t.value = in_.ConsumeFloatingPoint<double>();
        t.kind = static_cast<aerotrace::db::Temporal::Kind>(in_.ConsumeIntegralInRange(0, 2));
        return t;
      }
    }
  }

  FuzzedDataProvider& in_;
  bool connected_ = false;
};

aerotrace::LegResult someResult() {
  aerotrace::LegResult r;
  r.legId = 1;
  r.VID = "123456";
  r.Descr = "1";
  r.Points = 25;
  return r;
}

template <class Unit>
void guarded(Unit&& unit) {
  try {
    unit();
  } catch (const DbError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  aerotrace::TfD d("sqlite:/nonexistent");
  d.Con = aerotrace::db::Connection(std::make_unique<AnsweringDriver>(in));
  std::string log;
  aerotrace::EventLog view([&](const std::string& line) { log += line; }, [] { return 0.0; });

  const aerotrace::CatalogueLoad catalogue = aerotrace::loadTourCatalogue(d);
  aerotrace::loadLegs(d, "LOWI", catalogue.tours);
  guarded([&] { aerotrace::readCheckpoints(d, 1); });
  aerotrace::HistoryList history;
  guarded([&] { aerotrace::loadHistory(history, d, "123456", view); });
  guarded([&] { aerotrace::findCommittedResult(d, someResult()); });
  std::vector<aerotrace::oRoute> track(3);
  guarded([&] { aerotrace::storeLegResult(d, someResult(), track); });
  return 0;
}

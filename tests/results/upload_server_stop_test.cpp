// The upload against a real MariaDB server that is stopped before the upload
// and started again for the retry.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "report_rig.h"
#include "results/report_handlers.h"
#include "stored_rows.h"
#include "test_databases.h"
#include "upload_failure.h"

namespace aerotrace::testing {
namespace {

// A server of the test's own, which it may stop and start again without
// disturbing the tests that share the fixture's server.
class PrivateServer {
 public:
  PrivateServer()
      : dir_(std::filesystem::temp_directory_path() /
             ("aerotrace-private-mariadb-" + std::to_string(getpid()))) {
    run("start");
    setenv("AEROTRACE_TEST_MARIADB", dir_.c_str(), 1);
  }
  ~PrivateServer() {
    std::system(command("stop").c_str());
    if (shared_) setenv("AEROTRACE_TEST_MARIADB", shared_->c_str(), 1);
  }
  PrivateServer(const PrivateServer&) = delete;
  PrivateServer& operator=(const PrivateServer&) = delete;

  void halt() { run("halt"); }
  void resume() { run("resume"); }

 private:
  std::string command(const char* action) const {
    return std::string("bash '") + AEROTRACE_MARIADB_SCRIPT + "' " + action + " '" + dir_.string() +
           "' >/dev/null 2>&1";
  }
  void run(const char* action) {
    if (std::system(command(action).c_str()) != 0) {
      throw std::runtime_error(std::string("mariadb-server.sh ") + action + " failed");
    }
  }

  std::filesystem::path dir_;
  std::optional<std::string> shared_ = [] {
    const char* d = std::getenv("AEROTRACE_TEST_MARIADB");
    return d ? std::optional<std::string>(d) : std::nullopt;
  }();
};

TEST(UploadFaultTest, ServerStoppedBeforeTheUpload) {
  PrivateServer server;
  const TestDatabase database = makeTestDatabase(Backend::MariaDb, currentTestName());
  ReportRig rig(database.url);
  server.halt();

  expectFailedAndUntouched(rig, uploadReportLeg(rig.context), 12);

  server.resume();
  EXPECT_EQ(countOf(database, "LegRdy"), 0);
  EXPECT_EQ(countOf(database, "LegRdyFR"), 0);
  const UploadOutcome retry = uploadReportLeg(rig.context);
  ASSERT_TRUE(retry.ok);
  EXPECT_EQ(retry.tryCount, 1);
  EXPECT_EQ(countOf(database, "LegRdyFR"), 12);
}

}  // namespace
}  // namespace aerotrace::testing

// The upload to the fixture's server over TLS, its certificate checked
// against the system's store holding the CA that signed it: the same rows
// as in plain text (system_store.h says how the tests set the store).
#include <gtest/gtest.h>

#include "report_rig.h"
#include "results/report_handlers.h"
#include "stored_rows.h"
#include "system_store.h"
#include "test_databases.h"

namespace aerotrace::testing {
namespace {

TEST(UploadTlsTest, AVerifiedConnectionUploadsTheLegAndItsTrack) {
  const TestDatabase database = makeTestDatabase(Backend::MariaDb, currentTestName());
  ASSERT_TRUE(systemStoreTrustsOnly(mariaDbServer().tlsCa));
  ReportRig rig(overTls(database, "tls=verify-full"));
  const UploadOutcome outcome = uploadReportLeg(rig.context);
  ASSERT_TRUE(outcome.ok) << rig.data.Con.refusal();
  EXPECT_EQ(outcome.tryCount, 1);
  const auto results = resultRows(database);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].id, outcome.legRdyId);
  EXPECT_EQ(results[0].vid, "123456");
  EXPECT_EQ(trackRows(database).size(), 12u);
}

TEST(UploadTlsTest, AnUntrustedServerGetsNothing) {
  const TestDatabase database = makeTestDatabase(Backend::MariaDb, currentTestName());
  if (!systemStoreTrustsOnly(mariaDbServer().tlsOtherCa)) {
    GTEST_SKIP() << "the prefix's store trusts the server";
  }
  ReportRig rig(overTls(database, "tls=verify-full"));
  EXPECT_FALSE(uploadReportLeg(rig.context).ok);
  EXPECT_EQ(rig.data.Con.refusal().rfind("TLS: ", 0), 0u) << rig.data.Con.refusal();
  EXPECT_EQ(countOf(database, "LegRdy"), 0);
}

}  // namespace
}  // namespace aerotrace::testing

// The units of work on the demo data, through the program's account, on both
// drivers; and what the account may not do on MariaDB.
#include "tours/tour_reads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/db_error.h"
#include "db/table.h"
#include "loopback_port.h"
#include "test_databases.h"
#include "tours/leg_selection.h"
#include "tours/tour_tables.h"

namespace aerotrace::testing {
namespace {

// Runs once for each backend; each test gets a database of its own, named after the running test.
class TourReadsTest : public ::testing::TestWithParam<Backend> {
 protected:
  TourReadsTest() : database_(makeTestDatabase(GetParam(), currentTestName(), true)) {}

  // Goes through the admin connection rather than the program's account, to seed rows the account
  // could not write itself.
  void adminRun(const std::string& sql) { database_.admin()->run(sql, {}); }

  TestDatabase database_;
};

// Leg ids in the order they were loaded, so a whole result can be compared in one expectation.
std::vector<std::int32_t> ids(const std::vector<oLeg>& legs) {
  std::vector<std::int32_t> out;
  for (const oLeg& l : legs) out.push_back(l.Id);
  return out;
}

// The inactive tour is listed as well, its link with embedded quotes is read unchanged, and both
// the connection and the table are closed once the read returns.
TEST_P(TourReadsTest, CatalogueHoldsEveryTourActiveOrNot) {
  TfD d(database_.url);
  std::vector<oTours> tours;
  ASSERT_TRUE(readTourCatalogue(d, tours));
  ASSERT_EQ(tours.size(), 2u);
  EXPECT_EQ(tours[0].TourId, 1);
  EXPECT_EQ(tours[0].TourName, "Alpine Hops");
  EXPECT_EQ(tours[1].TourName, "Lakes and Valleys");  // is_active 0
  EXPECT_EQ(tours[1].Link, "https://tours.example.org/lakes?tour=\"2\"");
  EXPECT_FALSE(d.Con.Connected());
  EXPECT_FALSE(d.tbTours.isOpen());
}

TEST_P(TourReadsTest, LegsOfAnAirportComeByTourWithMarkupRemovedAndToursJoined) {
  TfD d(database_.url);
  const CatalogueLoad catalogue = loadTourCatalogue(d);
  const LegLoad load = loadLegs(d, "LOWI", catalogue.tours);
  ASSERT_EQ(load.outcome, LegLoad::Outcome::Loaded);
  // Legs 1 and 5 leave LOWI; tour names and links are filled in from the catalogue passed in.
  ASSERT_EQ(ids(load.legs), (std::vector<std::int32_t>{1, 5}));
  const oLeg& innsbruckMunich = load.legs[0];
  EXPECT_EQ(innsbruckMunich.Descr, "1");
  EXPECT_EQ(innsbruckMunich.Dep, "LOWI");
  EXPECT_EQ(innsbruckMunich.Dest, "EDDM");
  EXPECT_EQ(innsbruckMunich.MaxFuel, 5000);
  EXPECT_EQ(innsbruckMunich.Points, 20);
  EXPECT_EQ(innsbruckMunich.MaxPoints, 30);
  EXPECT_EQ(innsbruckMunich.Route, "LOWI KUFSTEIN ROSENHEIM hold EDDM");
  EXPECT_EQ(innsbruckMunich.TourName, "Alpine Hops");
  EXPECT_EQ(innsbruckMunich.TourLink, "https://tours.example.org/alpine-hops");
  // The test expects upper-case tags to stay in the route.
  EXPECT_EQ(load.legs[1].Route, "LOWI <B>ARLBERG</B> LSZH");  // capitals stay
  EXPECT_EQ(load.legs[1].TourName, "Lakes and Valleys");
  EXPECT_FALSE(d.Con.Connected());
}

// The SQL literal 'O''X' stores the code O'X; loading by that code finds leg 40, and the code "'
// OR ''='" finds nothing, so an airport code is compared as a value and never becomes part of the
// statement.
TEST_P(TourReadsTest, AirportCodesWithQuotesAreOnlyData) {
  adminRun(
      "INSERT INTO legs (id, Descr, Dep, Dest, tour_id) VALUES (40, 'Quote', 'O''X', 'LOWI', 9)");
  TfD d(database_.url);
  LegLoad load = loadLegs(d, "O'X", {});
  ASSERT_EQ(load.outcome, LegLoad::Outcome::Loaded);
  EXPECT_EQ(ids(load.legs), std::vector<std::int32_t>{40});
  // The catalogue passed in is empty, so no tour can be joined to the leg and its name stays
  // empty.
  EXPECT_EQ(load.legs[0].TourName, "");  // tour 9 is not in the catalogue
  EXPECT_TRUE(loadLegs(d, "' OR ''='", {}).legs.empty());
  EXPECT_TRUE(loadLegs(d, "XXXX", {}).legs.empty());
}

TEST_P(TourReadsTest, CheckpointsOfALeg) {
  TfD d(database_.url);
  const std::vector<oLegDet> cps = readCheckpoints(d, 1);
  ASSERT_EQ(cps.size(), 3u);
  EXPECT_EQ(cps[0].Descr, "Kufstein gap, below 250 kts");
  EXPECT_EQ(cps[0].Speak, "Kufstein gap");
  EXPECT_DOUBLE_EQ(cps[0].Latitude, 47.583);
  EXPECT_DOUBLE_EQ(cps[0].Longitude, 12.167);  // from the column Longtitude
  EXPECT_EQ(cps[0].MinAlt, 7000);
  EXPECT_EQ(cps[0].MaxSpd, 250);
  EXPECT_EQ(cps[0].MaxHdg, 360);
  EXPECT_DOUBLE_EQ(cps[0].cRange, 3);
  EXPECT_TRUE(static_cast<bool>(cps[0].CheckPoint));
  EXPECT_EQ(cps[1].WaitMin, 1);
  EXPECT_TRUE(static_cast<bool>(cps[2].MustLand));
  EXPECT_FALSE(static_cast<bool>(cps[2].Ok));
  EXPECT_FALSE(d.Con.Connected());

  const std::vector<oLegDet> munichSalzburg = readCheckpoints(d, 2);
  ASSERT_EQ(munichSalzburg.size(), 2u);
  EXPECT_EQ(munichSalzburg[0].WaitMin, 0);  // NULL in the seed
  // A leg with no checkpoints gives an empty list rather than an error.
  EXPECT_TRUE(readCheckpoints(d, 99).empty());
}

// The VID "0 or 1" matches only its own row, and "000000" and "123456" stay apart, so the VID is
// compared as text and not as a number.
TEST_P(TourReadsTest, HistoryMatchesTheVidAsText) {
  TfD d(database_.url);
  // Written through the program's account, as the upload will.
  d.Con.connect();
  db::Table& results = d.tbLegRdy;
  results.open();
  const DateTime departure = encode({2026, 5, 1, 8, 15, 0, 0});
  for (const char* vid : {"0 or 1", "123456", "000000"}) {
    results.append();
    results.setInteger("legId", 1);
    results.setString("VID", vid);
    results.setString("Descr", "1) Innsbruck - Munich");
    results.setInteger("Points", 30);
    results.setInteger("try", 1);
    results.setDateTime("DepDate", departure);
    results.setDateTime("DepTime", departure);
    results.setString("FuelUsed", "812.5");
    results.post();
  }
  results.close();
  d.Con.disconnect();

  const std::vector<LegRdyRow> mine = readLegHistory(d, "0 or 1");
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0].VID, "0 or 1");
  EXPECT_EQ(mine[0].Descr, "1) Innsbruck - Munich");
  EXPECT_EQ(mine[0].Points, 30);
  EXPECT_FALSE(mine[0].LegAccepted);
  EXPECT_EQ(mine[0].FuelUsed, "812.5");
  // DepDate is expected back at midnight of its day, and DepTime as the time of day alone on
  // 1899-12-30.
  EXPECT_EQ(toMilliseconds(mine[0].DepDate), toMilliseconds(encode({2026, 5, 1, 0, 0, 0, 0})));
  EXPECT_EQ(toMilliseconds(mine[0].DepTime), toMilliseconds(encode({1899, 12, 30, 8, 15, 0, 0})));
  EXPECT_EQ(readLegHistory(d, "123456").size(), 1u);
  EXPECT_TRUE(readLegHistory(d, "654321").empty());
  EXPECT_FALSE(d.Con.Connected());
}

// The SQLite file lies in a folder that does not exist and the MariaDB URL points at port 1. The
// catalogue load stays silent, loadLegs reports NoConnection, and the two direct reads throw.
TEST_P(TourReadsTest, ServerOutOfReach) {
  TfD d(GetParam() == Backend::Sqlite ? "sqlite:/nonexistent/tours.sqlite"
                                      : "mysql://a:b@127.0.0.1:1/tours");
  const CatalogueLoad catalogue = loadTourCatalogue(d);
  EXPECT_TRUE(catalogue.tours.empty());
  EXPECT_EQ(catalogue.error, "");  // no word about it
  EXPECT_EQ(loadLegs(d, "LOWI", {}).outcome, LegLoad::Outcome::NoConnection);
  EXPECT_THROW(readCheckpoints(d, 1), db::DbError);
  EXPECT_THROW(readLegHistory(d, "123456"), db::DbError);
  EXPECT_FALSE(d.tbLegDet.isOpen());
}

// A MariaDB server that refuses the login, and one that never answers: the
// leg load ends with "no connection" either way, within the time-out.
TEST(LegLoadTest, RefusedLoginOrSilentServerIsNoConnection) {
  const MariaDbServer server = mariaDbServer();
  TfD refused("mysql://" + server.appUser + ":wrong@127.0.0.1:" + std::to_string(server.port) +
              "/mysql");
  EXPECT_EQ(loadLegs(refused, "LOWI", {}).outcome, LegLoad::Outcome::NoConnection);

  const SilentListener listener;
  // Port 0 would mean the listener never bound a port.
  ASSERT_NE(listener.port(), 0);
  TfD silent("mysql://a:b@127.0.0.1:" + std::to_string(listener.port()) + "/tours");
  // A one-second time-out keeps the wait for the silent server short.
  silent.Con.ConnectionTimeout = std::chrono::seconds(1);
  EXPECT_EQ(loadLegs(silent, "LOWI", {}).outcome, LegLoad::Outcome::NoConnection);
}

// One instantiation for each backend that testBackends returns, with each test named by
// backendParamName.
INSTANTIATE_TEST_SUITE_P(Drivers, TourReadsTest, ::testing::ValuesIn(testBackends()),
                         backendParamName);

// The grant script's limits, as the server enforces them.
class GrantTest : public ::testing::Test {
 protected:
  // Always MariaDB, since only the server enforces the grants; the connection opens before each
  // test body runs.
  GrantTest() : database_(makeTestDatabase(Backend::MariaDb, currentTestName(), true)) {
    d_.Con.connect();
  }
  TestDatabase database_;
  // Declared after database_, so database_.url is already set when d_ is built from it.
  TfD d_{database_.url};
};

TEST_F(GrantTest, TheProgramsAccountCannotWriteLegAccepted) {
  database_.admin()->run(
      "INSERT INTO LegRdy (LegRdyid, legId, VID, `try`) VALUES (1, 1, '123456', 1)", {});
  db::Table& results = d_.tbLegRdy;
  results.open();
  results.edit();
  results.setBoolean("LegAccepted", true);
  EXPECT_THROW(results.post(), db::DbError);
  // Cancelling after each refused post takes the table out of its editing state before the next
  // step.
  results.cancel();
  results.append();
  results.setString("VID", "123456");
  results.setBoolean("LegAccepted", true);
  EXPECT_THROW(results.post(), db::DbError);
  results.cancel();

  // The columns it may write, it writes.
  results.first();
  results.edit();
  results.setInteger("try", 2);
  results.post();
  // Reopening reads the row back from the server, to show that the try change was stored while
  // LegAccepted stayed false.
  results.open();
  ASSERT_EQ(results.recordCount(), 1);
  EXPECT_EQ(results.asInteger("try"), 2);
  EXPECT_FALSE(results.asBoolean("LegAccepted"));
}

TEST_F(GrantTest, TheProgramsAccountReadsTourDataAndWritesOnlyResults) {
  db::Table& legs = d_.tbLegs;
  legs.open();
  // The program's account can read all six legs, but both an update and a delete are refused.
  EXPECT_EQ(legs.recordCount(), 6);
  legs.edit();
  legs.setInteger("MaxFuel", 99999);
  EXPECT_THROW(legs.post(), db::DbError);
  legs.cancel();
  EXPECT_THROW(legs.remove(), db::DbError);

  // On track rows an insert is allowed and so is a delete, but an update is refused.
  db::Table& track = d_.tbLegRdyFR;
  track.open();
  track.append();
  track.setInteger("LegRdyId", 5);
  track.setInteger("Alt", 3000);
  track.post();
  track.edit();
  track.setInteger("Alt", 4000);
  EXPECT_THROW(track.post(), db::DbError);  // track rows are replaced, never changed
  track.cancel();
  track.remove();

  // Without read rights on this table, even opening it throws.
  EXPECT_THROW(d_.tbLegRdyDet.open(), db::DbError);
  d_.tbTours.open();
  d_.tbTours.edit();
  d_.tbTours.setString("tour_name", "renamed");
  EXPECT_THROW(d_.tbTours.post(), db::DbError);
}

}  // namespace
}  // namespace aerotrace::testing

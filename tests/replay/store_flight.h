#pragma once

// Flights over more than one run of the program, sharing one data folder:
// the flights and the fixture that flies them against a tours database of
// its own and reads back what the server and the pilot's store hold.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/sql_script.h"
#include "fault_driver.h"
#include "file_text.h"
#include "replay_fixture.h"
#include "store/local_store.h"
#include "temp_folder.h"
#include "test_databases.h"

namespace aerotrace::testing {

inline const std::string kDir = AEROTRACE_REPLAY_TEST_DIR;
inline const char* const kHeader = "t,lat,lon,alt,ias,gs,hdg,ground,fuel,g,title,action\n";

// Leg 71, ALFA to BRAV, a minute held over Mike (its checkpoint done), half
// a minute more near it, then the crash.
inline const std::string kToMikeThenCrash = std::string(kHeader) +
                                            "0,10,10,500,0,0,90,1,600,0,Test Plane,\n"
                                            "1,,,,,,,,,,,start\n"
                                            "5,10,10.01,500,60,60,90,1,600,,,\n"
                                            "10,10,10.05,2000,150,150,90,0,599,,,\n"
                                            "200,10,10.20,3000,150,150,90,0,596,,,\n"
                                            "220,10,10.25,3000,150,150,90,0,595,,,\n"
                                            "290,10,10.26,3000,150,150,90,0,590,,,\n"
                                            "320,,,,,,,,,,,crash\n"
                                            "400,10,10.3,3000,150,150,90,0,580,,,\n";

// The second run: from where the first was left (or `lon`, `fuel`) on to
// Bravo, a landing, a stop and UPLOAD LEG.
inline std::string onToBravo(const std::string& lon = "10.27", const std::string& fuel = "589") {
  return std::string(kHeader) + "0,10," + lon + ",3000,150,150,90,0," + fuel +
         ",0,Test Plane,\n"
         "200,10,10.40,2000,150,150,90,0,585,,,\n"
         "300,10,10.45,1500,120,120,90,0,583,,,\n"
         "310,10,10.5,1400,110,110,90,1,582,0.3,,\n"
         "320,10,10.501,1400,20,20,90,1,582,0,,\n"
         "330,10,10.502,1400,0,0,90,1,582,,,\n"
         "340,,,,,,,,,,,upload\n"
         "350,,,,,,,,,,,\n";
}

// A pilot who only starts the program at Alfa and waits.
inline std::string parked(int seconds) {
  return std::string(kHeader) + "0,10,10,500,0,0,90,1,600,0,Test Plane,\n" +
         std::to_string(seconds) + ",,,,,,,,,,,\n";
}

inline std::string arrivalThen(const std::string& rows) {
  return requiredFileText(kDir + "/flights/arrival.csv") + rows;
}

struct Row {
  std::int64_t id = 0, tries = 0;
  std::string depDate, depTime, arrTime;
  std::int64_t points = 0;
};

class StoreFlightTest : public ::testing::Test {
 protected:
  PlayedReplay fly(const std::string& csv, const std::string& start = "2026-01-01T12:00:00Z",
                   const std::function<void(Replay&)>& setUp = {},
                   std::function<void(const EventJson&)> onEvent = {}) {
    ReplayOptions o = parseReplayArguments({"--start", start, "--data-dir", data_.str(), "x.csv"});
    o.toursUrl = db_.url;
    o.airportsPath = kDir + "/data/airports.csv";
    return PlayedReplay(FlightFile::parse(csv, "x.csv"), o, setUp, std::move(onEvent));
  }
  // The next run's database driver fails as `faults` say.
  std::function<void(Replay&)> faulty(std::shared_ptr<DriverFaults> faults) {
    return [this, faults](Replay& r) {
      r.data().Con = db::Connection(std::make_unique<FaultDriver>(db::makeDriver(db_.url), faults));
    };
  }

  std::vector<Row> results() {
    std::vector<Row> rows;
    for (const auto& r :
         db_.admin()
             ->run(
                 "SELECT LegRdyid, `try`, DepDate, DepTime, ArrTime, Points FROM LegRdy ORDER BY 1",
                 {})
             .rows) {
      rows.push_back({db::toInteger(r[0]), db::toInteger(r[1]), db::toText(r[2]), db::toText(r[3]),
                      db::toText(r[4]), db::toInteger(r[5])});
    }
    return rows;
  }
  std::vector<double> trackLongitudes(std::int64_t legRdyId) {
    std::vector<double> lons;
    for (const auto& r :
         db_.admin()
             ->run("SELECT Longitude FROM LegRdyFR WHERE LegRdyId = ? ORDER BY Id", {legRdyId})
             .rows) {
      lons.push_back(db::toFloat(r[0]));
    }
    return lons;
  }
  std::size_t storedLegs() {
    auto store = LocalStore::open(data_.path());
    return store->outbox().size();
  }
  // The pilot's logbook as the last run left it, each entry whole.
  std::vector<LogbookEntry> logbook() {
    auto store = LocalStore::open(data_.path());
    std::vector<LogbookEntry> entries;
    for (const LogbookEntry& e : store->logbookEntries()) {
      entries.push_back(*store->logbookEntry(e.id));
    }
    return entries;
  }

  TestDatabase db_ = [] {
    TestDatabase db = makeTestDatabase(Backend::Sqlite, currentTestName(), true);
    db::runSqlScript(*db.admin(), requiredFileText(kDir + "/data/tours.sql"));
    return db;
  }();
  TempFolder data_{"aerotrace-store-flight"};
};

}  // namespace aerotrace::testing

// Flights through a local store whose disk fails under them: the leg is
// judged as on a sound disk, the pilot is told once, nothing kept is lost,
// and what the store could not take reaches it once the disk works again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "disk_fault_driver.h"
#include "monitor/store_outage.h"
#include "store_flight.h"

namespace aerotrace::testing {
namespace {

class StoreOutageFlightTest : public StoreFlightTest {
 protected:
  std::function<void(Replay&)> onDisk(std::shared_ptr<DiskFaults> faults) {
    return [faults](Replay& r) { r.state().keeping.opening = failingDisk(faults); };
  }
  // The texts of one kind that start with `prefix`.
  static std::size_t counted(const PlayedReplay& r, std::string_view event,
                             const std::string& prefix) {
    const auto texts = r.texts(event);
    return static_cast<std::size_t>(std::count_if(
        texts.begin(), texts.end(), [&](const std::string& t) { return t.starts_with(prefix); }));
  }
  static std::vector<std::string> checkpoints(const PlayedReplay& r) {
    std::vector<std::string> done;
    for (const auto& e : r.named("checkpoint")) done.push_back(e["result"].get<std::string>());
    return done;
  }
};

// The disk fills after the hold at Mike and is freed once the report has
// closed: the pilot hears it once, the leg is judged to its end, and the
// result the store could not take reaches its outbox, whole, as the leg of a
// sound disk does.
TEST_F(StoreOutageFlightTest, ALegFlownOnAFullDiskReachesTheOutboxOnceTheDiskIsFreed) {
  const std::string rows = "165,,,,,,,,,,,close\n190,,,,,,,,,,,\n";
  PlayedReplay sound = fly(arrivalThen(rows));
  const OutboxLeg soundLeg = LocalStore::open(data_.path())->outbox().at(0);

  auto faults = std::make_shared<DiskFaults>();
  PlayedReplay full =
      fly(arrivalThen(rows), "2026-01-02T09:00:00Z", onDisk(faults), [&](const EventJson& e) {
        if (e["event"] == "checkpoint") faults->failing = kDiskFull;
        if (e["event"] == "report-closed") faults->failing.clear();
      });
  ASSERT_GT(faults->refused, 0);
  EXPECT_EQ(checkpoints(full), checkpoints(sound));
  ASSERT_EQ(full.named("report").size(), 1u);
  EXPECT_EQ(full.named("report")[0]["points"], sound.named("report")[0]["points"]);
  EXPECT_EQ(counted(full, "speak", kStoreNotWrittenSpoken), 1u);
  EXPECT_EQ(counted(full, "simtext", kStoreNotWritten), 1u);
  EXPECT_EQ(counted(full, "message", "The local store"), 0u) << "no message holds the tick";

  // The sound leg was uploaded at this run's start; the logbook keeps both.
  auto store = LocalStore::open(data_.path());
  const auto outbox = store->outbox();
  ASSERT_EQ(outbox.size(), 1u);
  EXPECT_NE(outbox[0].result.DepDate, soundLeg.result.DepDate);
  EXPECT_EQ(outbox[0].track.size(), soundLeg.track.size());
  EXPECT_EQ(outbox[0].result.Points, soundLeg.result.Points);
  EXPECT_EQ(store->logbookEntries().size(), 2u);
  EXPECT_FALSE(store->readJournal()) << "the leg end took the journal with it";
}

// The disk fails after the hold and is mended only after UPLOAD LEG: the
// upload goes from memory, and the logbook gets the leg as uploaded with
// nothing left for the outbox.
TEST_F(StoreOutageFlightTest, ALegUploadedWhileTheDiskFailsGoesToTheLogbookAsUploaded) {
  auto faults = std::make_shared<DiskFaults>();
  PlayedReplay r = fly(arrivalThen("165,,,,,,,,,,,upload\n190,,,,,,,,,,,\n"),
                       "2026-01-01T12:00:00Z", onDisk(faults), [&](const EventJson& e) {
                         if (e["event"] == "checkpoint") faults->failing = kReadOnly;
                         if (e["event"] == "upload") faults->failing.clear();
                       });
  ASSERT_GT(faults->refused, 0);
  ASSERT_EQ(r.named("upload").size(), 1u);
  EXPECT_EQ(r.named("upload")[0]["ok"], true);
  const auto rows = results();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(storedLegs(), 0u);
  const auto entries = logbook();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].state, LogbookState::Uploaded);
  EXPECT_EQ(entries[0].legRdyId, rows[0].id);
  EXPECT_EQ(counted(r, "speak", kStoreNotWrittenSpoken), 1u);
}

#ifndef _WIN32
// Windows does not let the folder of an open file be removed.
TEST_F(StoreOutageFlightTest, AFolderRemovedInFlightIsMadeAgainWithTheLegAndWhatItHeld) {
  // A first leg, uploaded at the next start: only the logbook keeps it.
  fly(arrivalThen("165,,,,,,,,,,,close\n170,,,,,,,,,,,\n"));
  int checkpointsSeen = 0;
  PlayedReplay r = fly(arrivalThen("165,,,,,,,,,,,close\n170,,,,,,,,,,,\n"), "2026-01-02T09:00:00Z",
                       {}, [&](const EventJson& e) {
                         if (e["event"] == "checkpoint" && checkpointsSeen++ == 0) {
                           std::filesystem::remove_all(data_.path());
                         }
                       });
  EXPECT_EQ(counted(r, "simtext", kStoreRemade), 1u);
  EXPECT_EQ(r.named("checkpoint").size(), 2u);
  auto store = LocalStore::open(data_.path());
  const auto entries = store->logbookEntries();
  ASSERT_EQ(entries.size(), 2u) << "the first copied from the removed file, the second written";
  EXPECT_EQ(entries[1].state, LogbookState::Uploaded);
  const auto outbox = store->outbox();
  ASSERT_EQ(outbox.size(), 1u);
  EXPECT_EQ(outbox[0].logbookId, entries[0].id);
  EXPECT_EQ(store->logbookEntry(entries[0].id)->track.size(), outbox[0].track.size());
}
#endif

}  // namespace
}  // namespace aerotrace::testing

#pragma once

// What the pilot's local store keeps of the leg being flown: the journal
// written during the leg, the finished result put in the outbox before the
// report shows, and the resume of a journaled leg after a restart.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "monitor/store_outage.h"
#include "store/local_store.h"
#include "store/store_records.h"

namespace aerotrace {

struct MonitorContext;
struct SessionState;
class View;

struct LegKeeping {
  static constexpr std::uint32_t kJournalIntervalMs = 10000;

  std::unique_ptr<LocalStore> store;  // empty when the store cannot be used
  std::string unusable;               // why, until the pilot has been told
  // How the store is opened (the tests put their faults there).
  StoreOpening opening;
  // While writes fail: why, as the pilot was told once; the leg ends the
  // store could not take, and when they were last tried.
  std::string outage;
  std::string waitingText;  // the warning, while a checkpoint's text waits to be shown
  std::vector<HeldLegEnd> held;
  std::uint32_t lastHeldTryMs = 0;
  std::uint32_t lastJournalMs = 0;
  // A journaled leg found at start, waiting for the first simulator data.
  std::optional<JournalRecord> toResume;
  // The result the report shows, as it went to the outbox (id 0 when the
  // store could not take it).
  std::optional<OutboxLeg> reportLeg;
  // The logbook entry of the leg the report shows; 0 when none was written.
  std::int64_t reportEntry = 0;
  // The outbox is retried after the tour catalogue's load at start, then
  // every 5 minutes while no leg is active.
  static constexpr std::uint32_t kRetryIntervalMs = 5 * 60 * 1000;
  bool retriesStarted = false;
  std::uint32_t lastRetryMs = 0;
};

// Opens the store in `folder` and takes the journal of a leg that was being
// flown. A store that cannot be used leaves the reason to tell the pilot.
void openLocalStore(SessionState& s, const std::filesystem::path& folder);

// Shows "The local store cannot be used: ..." once, if it cannot.
void tellStoreUnusable(SessionState& s, View& view);

// The journal of the leg just started (or resumed).
void journalLegStart(MonitorContext& m);
// After the leg steps' checkpoint and track work: while the leg is flown,
// writes the journal when something changed or the interval has passed.
void journalDuringLeg(MonitorContext& m, bool changed);
// Fuel added in flight ended the leg: it goes into the logbook as
// abandoned, and its journal goes, in one write.
void journalLegAbandoned(MonitorContext& m);
// The leg end, before the report shows: the leg goes into the logbook, a
// result that is not blocked goes to the outbox, and the journal goes, in
// one write. A second leg end with the report open writes over the first.
// A leg end the store cannot take is held until it can.
void keepFinishedLeg(MonitorContext& m);

// On each timer tick while a journaled leg waits: at the first tick with
// simulator data, asks to resume it when the aircraft is near where the
// journal left it and has not been refuelled, else says it cannot be resumed.
void resumeWhenSimReady(MonitorContext& m);

// Resume conditions.
inline constexpr double kResumeRadiusMiles = 5;
inline constexpr double kResumeFuelLitres = 25;

std::string resumeQuestion(const JournalRecord& j);
std::string cannotResumeMessage(const JournalRecord& j);

}  // namespace aerotrace

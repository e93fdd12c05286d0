#pragma once

// When the pilot's local store cannot be written while the program runs (a
// full disk, a read-only or removed folder): the pilot is told once for the
// outage, flying goes on, and the leg ends the store could not take wait in
// memory, to be written first, oldest first, as soon as it works again.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "logbook/logbook_entry.h"
#include "store/local_store.h"
#include "store/store_records.h"

namespace aerotrace {

struct SessionState;
class View;

// A leg end the store could not take: its entry, its result for the outbox
// (none when it has nothing to upload) and the outbox leg it supersedes.
struct HeldLegEnd {
  LogbookEntry entry;
  std::optional<OutboxLeg> upload;
  std::int64_t replacingUpload = 0;
  bool report = false;  // the leg the report shows: the report's copy is the one to write
};

inline constexpr const char* kStoreNotWritten = "The local store cannot be written: ";
inline constexpr const char* kStoreNotWrittenSpoken = "The local store cannot be written.";
inline constexpr const char* kStoreRemade = "The local store was removed and is kept again in ";

// Runs one store operation, the held leg ends first. A failure tells the
// pilot once for the outage and the program goes on; the next operation
// tries the store again. Does nothing without a store. True when it ran.
bool keepWith(SessionState& s, View& view, const std::function<void(LocalStore&)>& work);

// Keeps a leg end that the store could not take until it can; a second end
// of the report's leg takes the place of the first.
void holdLegEnd(SessionState& s, HeldLegEnd end);

// On each tick: a warning that waited for the simulator's text window goes
// there once it is free, and every 10 s while leg ends are held the store
// is tried again.
inline constexpr std::uint32_t kHeldRetryMs = 10000;
void storeOutageTick(SessionState& s, View& view, std::uint32_t nowMs);

// The report's leg, held, reached the server: it is held as uploaded, with
// nothing for the outbox.
void heldReportUploaded(SessionState& s, std::int32_t legRdyId, std::int32_t tryCount);

// The report lets its leg go: a held copy takes what the report's copy
// learnt (the pilot asked, tries begun).
void releaseReportLeg(SessionState& s);

}  // namespace aerotrace

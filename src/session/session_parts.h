#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/clock.h"
#include "core/document_opener.h"
#include "monitor/announcements.h"
#include "sim/simulator_link.h"
#include "tours/vid_store.h"

namespace aerotrace {

// The platform's services and settings a session runs on, handed in so that
// the program, the replay and the tests can each give their own.
struct SessionParts {
  std::unique_ptr<Clock> clock;
  std::unique_ptr<SimulatorLink> link;  // the way to the simulator
  std::unique_ptr<VidStore> vids;
  std::unique_ptr<DocumentOpener> opener;
  VoiceFactory voice;
  std::string toursUrl;
  std::string airportsPath;  // airports.csv
  // The pilot's data folder, where the local store is kept; none: no store
  // (an empty folder is one that could not be told, which the pilot hears of).
  std::optional<std::filesystem::path> dataFolder;
  // Hears every text put in the simulator's outbox (the event log); may be
  // empty.
  std::function<void(const std::string& text, std::int32_t seconds)> simTextHeard;
};

}  // namespace aerotrace

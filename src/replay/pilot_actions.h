#pragma once

// What the pilot does in a replay, by the flight file's action words.

#include <string>

#include "harness/event_log.h"
#include "harness/pilot_words.h"
#include "session/session.h"
#include "standin/flight_file.h"

namespace aerotrace {

// The pilot presses what the event log shows him, on the session.
struct PilotContext {
  Session& session;
  EventLog& log;
  // How the program ends: closed from the menu, or killed.
  enum class Ending { None, Quit, Crash };
  Ending ending = Ending::None;
};

// Performs one action of the pilot.
void performAction(PilotWord word, PilotContext& p);

// Refuses, before anything plays, the first action of the flight that the
// replay cannot perform: ReplayInputError naming the file, line and column.
void checkActions(const FlightFile& flight, const std::string& fileName);

}  // namespace aerotrace

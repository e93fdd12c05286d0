#pragma once

// The pilot's actions that a flight file can name, one word each. The
// replay and the live pilot both perform every one: each switches over
// PilotWord without a default, so a word added here is not forgotten by
// either (the compiler warns, and warnings are errors).

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "standin/flight_file.h"

namespace aerotrace {

enum class PilotWord {
  Start,        // START on the leg panel
  Next,         // the next-leg arrow
  Prev,         // the previous-leg arrow
  Unit,         // the fuel figure: the fuel unit switch
  Upload,       // UPLOAD LEG on the report
  Close,        // closes the report; Cancel if asked to upload
  CloseUpload,  // closes the report; OK if asked to upload
  History,      // opens MY LEGS
  Repeat,       // "Repeat last message"
  Text,         // switches "Text"
  Speech,       // switches "Speach"
  Quit,         // closes the program from its menu
  Crash,        // ends the process at once, as if killed
};

struct PilotWordName {
  PilotWord word;
  std::string_view name;
};

// Every word, as flight files spell it.
std::span<const PilotWordName> pilotWords();

std::optional<PilotWord> pilotWord(std::string_view name);

// The first action of the flight that is not a pilot's word, as a message
// naming the file, line and column; none when every action is one.
std::optional<std::string> unknownAction(const FlightFile& flight, const std::string& fileName);

}  // namespace aerotrace

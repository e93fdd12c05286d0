/*
 * Maps each PilotWord to its spelling in flight files and back, and checks a parsed flight against
 * that list. The single table is the source for all three functions: pilotWords exposes it,
 * pilotWord searches it, and unknownAction calls pilotWord for each action.
 */
#include "harness/pilot_words.h"

#include <algorithm>
#include <array>

namespace aerotrace {
namespace {

// Thirteen entries, one per enumerator; the array size has to grow with the enum, and spellings
// must differ because lookup returns the first match.
constexpr std::array<PilotWordName, 13> kWords{{
    {PilotWord::Start, "start"},
    {PilotWord::Next, "next"},
    {PilotWord::Prev, "prev"},
    {PilotWord::Unit, "unit"},
    {PilotWord::Upload, "upload"},
    {PilotWord::Close, "close"},
    {PilotWord::CloseUpload, "close-upload"},
    {PilotWord::History, "history"},
    {PilotWord::Repeat, "repeat"},
    {PilotWord::Text, "text"},
    {PilotWord::Speech, "speech"},
    {PilotWord::Quit, "quit"},
    {PilotWord::Crash, "crash"},
}};

}  // namespace

std::span<const PilotWordName> pilotWords() { return kWords; }

// Linear, case-sensitive, exact comparison: "Start" or "start " gives none.
std::optional<PilotWord> pilotWord(std::string_view name) {
  const auto it = std::find_if(kWords.begin(), kWords.end(),
                               [name](const PilotWordName& w) { return w.name == name; });
  if (it == kWords.end()) return std::nullopt;
  return it->word;
}

// Rows are checked in file order and actions in row order, so the message names the earliest bad
// action; the column is the flight's action column, the same for every row.
std::optional<std::string> unknownAction(const FlightFile& flight, const std::string& fileName) {
  for (const FlightRow& row : flight.rows()) {
    for (const std::string& action : row.actions) {
      if (pilotWord(action)) continue;
      return fileName + ": line " + std::to_string(row.line) + ", column " +
             std::to_string(flight.actionColumn()) + " (action): unknown action \"" + action + "\"";
    }
  }
  return std::nullopt;
}

}  // namespace aerotrace

// The pilot's logbook from the command line: the legs the local store keeps,
// one of them whole, and its exports.
//
//   aerotrace-logbook [--data-dir DIR] list
//   aerotrace-logbook [--data-dir DIR] show ID
//   aerotrace-logbook [--data-dir DIR] export gpx|kml|csv ID [FILE]
//
// Exit 0; 2 on bad input (an unknown command or id, a store that cannot be
// read), 1 when FILE cannot be written; the message goes to standard error.

#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "logbook/export_file.h"
#include "logbook/logbook_text.h"
#include "store/data_folder.h"
#include "store/local_store.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

using namespace aerotrace;

const char* const kUsage =
    "usage: aerotrace-logbook [--data-dir DIR] list\n"
    "       aerotrace-logbook [--data-dir DIR] show ID\n"
    "       aerotrace-logbook [--data-dir DIR] export gpx|kml|csv ID [FILE]\n";

class BadInput : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::filesystem::path fromUtf8(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::int64_t entryId(const std::string& text) {
  std::int64_t id = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (ec != std::errc() || end != text.data() + text.size() || id <= 0) {
    throw BadInput("\"" + text + "\" is not an entry's id");
  }
  return id;
}

std::unique_ptr<LocalStore> openStore(const std::filesystem::path& folder) {
  // Looking must not make a store where there was none.
  if (!std::filesystem::exists(folder / LocalStore::kFileName)) {
    const std::u8string shown = folder.u8string();
    throw BadInput("there is no logbook in " + std::string(shown.begin(), shown.end()));
  }
  try {
    return LocalStore::open(folder);
  } catch (const StoreUnusable& e) {
    throw BadInput(e.what());
  }
}

LogbookEntry entryOf(LocalStore& store, std::int64_t id) {
  std::optional<LogbookEntry> entry = store.logbookEntry(id);
  if (!entry) throw BadInput("the logbook has no entry " + std::to_string(id));
  return std::move(*entry);
}

void print(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

int run(const std::vector<std::string>& args) {
  std::filesystem::path folder = pilotDataFolder();
  std::size_t at = 0;
  if (at < args.size() && args[at] == "--data-dir") {
    if (at + 1 >= args.size()) throw BadInput("--data-dir wants a folder");
    folder = fromUtf8(args[at + 1]);
    at += 2;
  }
  if (at >= args.size()) throw BadInput("no command given");
  const std::string command = args[at++];
  const std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(at), args.end());
  if (command == "list" && rest.empty()) {
    print(logbookListing(openStore(folder)->logbookEntries()));
    return 0;
  }
  if (command == "show" && rest.size() == 1) {
    const std::int64_t id = entryId(rest[0]);
    print(logbookAccount(entryOf(*openStore(folder), id)));
    return 0;
  }
  if (command == "export" && (rest.size() == 2 || rest.size() == 3)) {
    const std::optional<ExportFormat> format = exportFormatNamed(rest[0]);
    if (!format) throw BadInput("\"" + rest[0] + "\" is not an export format (gpx, kml, csv)");
    const std::int64_t id = entryId(rest[1]);
    const LogbookEntry entry = entryOf(*openStore(folder), id);
    if (rest.size() == 2) {
      print(exportDocument(entry, *format));
      return 0;
    }
    try {
      saveExport(entry, *format, fromUtf8(rest[2]));
    } catch (const ExportError& e) {
      std::fprintf(stderr, "aerotrace-logbook: %s\n", e.what());
      return 1;
    }
    return 0;
  }
  if (command == "list") throw BadInput("list takes nothing more");
  if (command == "show") throw BadInput("show wants one entry's id");
  if (command == "export")
    throw BadInput("export wants a format, an entry's id and perhaps a file");
  throw BadInput("unknown command \"" + command + "\"");
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // Exports end their lines in "\n" on Windows too.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  try {
    return run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const BadInput& e) {
    std::fprintf(stderr, "aerotrace-logbook: %s\n%s", e.what(), kUsage);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "aerotrace-logbook: %s\n", e.what());
  }
  return 2;
}

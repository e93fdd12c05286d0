#pragma once

// The exports of a logbook leg and how they reach a file: whole or not at
// all.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "logbook/logbook_entry.h"

namespace aerotrace {

enum class ExportFormat { Gpx, Kml, Csv };

// "gpx", "kml", "csv".
std::optional<ExportFormat> exportFormatNamed(std::string_view name);
// ".gpx", ".kml", ".csv".
std::string_view exportExtension(ExportFormat format);

std::string exportDocument(const LogbookEntry& entry, ExportFormat format);

// A file that could not be written; the text says which and why, in words
// for the pilot.
class ExportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes `text` into a temporary file beside `file` and renames it over
// `file`, so that a failure (a folder that cannot be written, a full disk)
// leaves nothing half-written: `file` is as it was and the temporary file
// is gone. Throws ExportError.
void writeWholeFile(const std::filesystem::path& file, std::string_view text);

// The leg's export in `format`, written to `file` as above.
void saveExport(const LogbookEntry& entry, ExportFormat format, const std::filesystem::path& file);

}  // namespace aerotrace

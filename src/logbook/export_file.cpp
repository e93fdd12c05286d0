/*
 * Picks an export format by name, renders a logbook entry in it and writes the text so that the
 * target file is either replaced whole or left as it was. saveExport renders through
 * exportDocument and hands the text to writeWholeFile. writeWholeFile writes a randomly named
 * temporary file in the same folder and renames it over the target. Every failure there becomes an
 * ExportError whose message names the file.
 */
#include "logbook/export_file.h"

#include <cerrno>
#include <fstream>
#include <random>
#include <system_error>

#include "logbook/gpx_export.h"
#include "logbook/kml_export.h"
#include "logbook/trail_csv.h"

namespace aerotrace {
namespace {

// UTF-8 for the message, whatever the system's code page.
std::string shown(const std::filesystem::path& p) {
  // u8string gives the path's UTF-8 bytes, which are copied into a plain string so they can be
  // concatenated.
  const std::u8string text = p.u8string();
  return std::string(text.begin(), text.end());
}

[[noreturn]] void cannotSave(const std::filesystem::path& file, const std::string& why) {
  throw ExportError("Cannot save " + shown(file) + ": " + why);
}

std::filesystem::path temporaryBeside(const std::filesystem::path& file) {
  // A random suffix keeps two saves of one name from sharing a temporary file; staying in the same
  // folder keeps the rename within one filesystem.
  std::random_device rd;
  std::filesystem::path name = file.filename();
  name += ".part-" + std::to_string(rd());
  return file.parent_path() / name;
}

}  // namespace

std::optional<ExportFormat> exportFormatNamed(std::string_view name) {
  if (name == "gpx") return ExportFormat::Gpx;
  if (name == "kml") return ExportFormat::Kml;
  if (name == "csv") return ExportFormat::Csv;
  return std::nullopt;
}

std::string_view exportExtension(ExportFormat format) {
  switch (format) {
    case ExportFormat::Gpx: return ".gpx";
    case ExportFormat::Kml: return ".kml";
    // Csv leaves the switch so that every enumerator is handled and the function still returns for
    // a value outside the enum.
    case ExportFormat::Csv: break;
  }
  return ".csv";
}

std::string exportDocument(const LogbookEntry& entry, ExportFormat format) {
  switch (format) {
    case ExportFormat::Gpx: return gpxDocument(entry);
    case ExportFormat::Kml: return kmlDocument(entry);
    case ExportFormat::Csv: break;
  }
  return trailCsv(entry);
}

void writeWholeFile(const std::filesystem::path& file, std::string_view text) {
  // A path ending in a separator has an empty file name and is refused before anything is created.
  if (file.filename().empty()) cannotSave(file, "no file name was given");
  const std::filesystem::path part = temporaryBeside(file);
  std::error_code ec;
  {
    // Cleared first so that a stale errno is not reported; if it is still 0 after a failed open,
    // the reason is left out.
    errno = 0;
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out) {
      const int error = errno;
      const std::filesystem::path folder =
          file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
      cannotSave(file, "the folder " + shown(folder) + " cannot be written" +
                           (error != 0 ? " (" + std::generic_category().message(error) + ")" : ""));
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the stream, so a write that fails only on flush, such as on a full disk,
    // shows in the state checked next.
    out.close();
    if (!out) {
      std::filesystem::remove(part, ec);
      cannotSave(file, "the file could not be written whole (is the disk full?)");
    }
  }
  // On success the temporary file no longer exists under its own name, so it is removed only on
  // failure.
  std::filesystem::rename(part, file, ec);
  if (ec) {
    const std::string why = ec.message();
    // The message is taken first because remove reuses ec.
    std::filesystem::remove(part, ec);
    cannotSave(file, why);
  }
}

void saveExport(const LogbookEntry& entry, ExportFormat format, const std::filesystem::path& file) {
  writeWholeFile(file, exportDocument(entry, format));
}

}  // namespace aerotrace

// The flight file: a CSV of values over time that the stand-in simulator
// and the replay read. Any bytes are either a flight or a FlightFileError.
#include "standin/flight_file.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const aerotrace::FlightFile flight = aerotrace::FlightFile::parse(text, "fuzz.csv");
    // What the simulator and the replay then ask of it.
    for (const aerotrace::FlightRow& row : flight.rows()) {
      flight.sampleAt(row.t);
      flight.rowAt(row.t - 0.5);
    }
    flight.sampleAt(1e300);
  } catch (const aerotrace::FlightFileError&) {
  }
  return 0;
}

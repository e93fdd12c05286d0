// airports.csv: any bytes make a directory, whose lookups then run over it.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "tours/airport_directory.h"
#include "tours/airport_scan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const double lat = in.ConsumeFloatingPoint<double>();
  const double lon = in.ConsumeFloatingPoint<double>();
  const std::string bytes = in.ConsumeRemainingBytesAsString();
  const aerotrace::AirportDirectory airports = aerotrace::AirportDirectory::parse(bytes);
  // The index and the plain scan answer alike wherever the aircraft is.
  for (std::size_t i = 0; i < airports.size() && i < 16; ++i) {
    const auto& a = airports[i];
    if (airports.nearest(a.Latitude, a.Longitude) !=
        aerotrace::nearestByScan(airports.entries(), a.Latitude, a.Longitude)) {
      __builtin_trap();
    }
  }
  if (airports.nearest(lat, lon) != aerotrace::nearestByScan(airports.entries(), lat, lon)) {
    __builtin_trap();
  }
  return 0;
}

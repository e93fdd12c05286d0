// The stand-in simulator reads the request blocks that a program sends it:
// any block is answered, or refused with 0, without reaching past its end.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sim/ipc_protocol.h"
#include "standin/flight_file.h"
#include "standin/standin_simulator.h"

namespace {

const aerotrace::FlightFile& flight() {
  static const aerotrace::FlightFile f = aerotrace::FlightFile::parse(
      "t,lat,lon,alt,ias,gs,hdg,ground,fuel,g,qnh,jet,title,slew,rate,sim\n"
      "0,47.26,11.35,1900,0,0,80,1,900,0,1013,0,Demo Car,0,256,1\n"
      "60,47.30,11.40,5000,120,130,80,0,880,0.2,1013,0,Demo Car,,512,\n",
      "flight.csv");
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  aerotrace::StandInSimulator simulator(flight());
  simulator.setTime(in.ConsumeFloatingPoint<double>());
  // The block is always whole; what the program wrote fills its start.
  std::vector<std::uint8_t> block = in.ConsumeRemainingBytes<std::uint8_t>();
  block.resize(aerotrace::ipc::kBlockSize);
  const std::uint32_t answer = simulator.serveBlock(block);
  if (answer != 0 && answer != 1) __builtin_trap();
  return 0;
}

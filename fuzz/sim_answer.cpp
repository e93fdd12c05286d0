// The simulator's answers: the program's reader pass over a link whose
// server answers every exchange with bytes of the input (the values it
// reads, the answer to the message, now and then a record's header changed
// or a send that fails). The pass must take what fits and drop the rest.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/flight_data.h"
#include "sim/ipc_client.h"
#include "sim/ipc_protocol.h"
#include "sim/ipc_transport.h"
#include "sim/reader_pass.h"

namespace {

namespace ipc = aerotrace::ipc;

class AnsweringTransport final : public aerotrace::IpcTransport {
 public:
  explicit AnsweringTransport(FuzzedDataProvider& in) : in_(in), block_(ipc::kBlockSize) {}

  aerotrace::ServerWindow findWindow(const std::string&) override { return in_.ConsumeBool(); }
  std::uint32_t registerMessage(const std::string&) override { return 0xC123; }
  std::uint32_t currentProcessId() override { return 0x4D2; }
  std::uint16_t addAtom(const std::string&) override { return 1; }
  void deleteAtom(std::uint16_t) override {}
  aerotrace::CreatedMapping createMapping(const std::string&, std::uint32_t) override {
    return {1, false};
  }
  std::uint8_t* mapView(aerotrace::MappingHandle, std::uint32_t) override { return block_.data(); }
  void unmapView(std::uint8_t*, std::uint32_t) override {}
  void closeMapping(aerotrace::MappingHandle) override {}
  std::uint32_t lastError() override { return in_.ConsumeIntegral<std::uint32_t>(); }
  void sleepMilliseconds(std::uint32_t) override {}

  bool sendMessage(aerotrace::ServerWindow, std::uint32_t, std::uintptr_t, std::intptr_t,
                   std::uint32_t, std::uintptr_t& answer) override {
    if (in_.ConsumeProbability<float>() < 0.05f) return false;
    answerRecords();
    answer = in_.ConsumeProbability<float>() < 0.9f ? 1 : in_.ConsumeIntegral<std::uintptr_t>();
    return true;
  }

 private:
  // Walks the records as the program queued them and fills each read with
  // the input's bytes; the handshake's two versions are mostly acceptable,
  // or no pass would ever get past it.
  void answerRecords() {
    std::uint32_t at = 0;
    while (at + ipc::kWriteHeader <= ipc::kBlockSize) {
      std::uint8_t* p = block_.data() + at;
      const std::uint32_t id = ipc::load32(p), offset = ipc::load32(p + 4),
                          size = ipc::load32(p + 8);
      const std::uint32_t header = id == ipc::kReadId ? ipc::kReadHeader : ipc::kWriteHeader;
      if ((id != ipc::kReadId && id != ipc::kWriteId) ||
          std::uint64_t{at} + header + size > ipc::kBlockSize) {
        return;
      }
      if (id == ipc::kReadId) {
        std::uint8_t* value = p + header;
        if (offset == 0x3304 && size == 4 && in_.ConsumeBool()) {
          ipc::store32(value, 0x49990000);
        } else if (offset == 0x3308 && size == 4 && in_.ConsumeBool()) {
          ipc::store32(value, 0xFADE000A);
        } else {
          const std::vector<std::uint8_t> bytes = in_.ConsumeBytes<std::uint8_t>(size);
          std::copy(bytes.begin(), bytes.end(), value);
        }
      }
      if (in_.ConsumeProbability<float>() < 0.02f) {
        ipc::store32(p + (in_.ConsumeBool() ? 0 : 8), in_.ConsumeIntegral<std::uint32_t>());
      }
      at += header + size;
    }
  }

  FuzzedDataProvider& in_;
  std::vector<std::uint8_t> block_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  AnsweringTransport transport(in);
  aerotrace::IpcClient client(transport);
  aerotrace::RWFSUIPC pass(client);
  aerotrace::FlightData fd;
  for (int passes = 0; passes < 3 && in.remaining_bytes() > 0; ++passes) {
    aerotrace::ReaderPassInputs inputs;
    inputs.legActive = in.ConsumeBool();
    inputs.speechEnabled = in.ConsumeBool();
    if (in.ConsumeBool()) {
      const std::vector<char> text = in.ConsumeBytes<char>(fd.simText.size());
      std::copy(text.begin(), text.end(), fd.simText.begin());
      fd.simTextSeconds = in.ConsumeIntegral<std::int32_t>();
      fd.simTextPending = true;
    }
    pass.Execute(fd, inputs);
    if (client.isOpen()) __builtin_trap();  // every pass closes its link
  }
  return 0;
}

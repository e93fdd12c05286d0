/*
 * Opens, uses and closes one IPC link to the simulator's server. ipcOpen finds the server window
 * and registers the message. It then names and creates a shared block unique to this open, maps
 * it, attaches the request queue and shakes hands. ipcRead and ipcWrite only queue records, while
 * ipcProcess sends the whole batch in one message and always clears the queue. Any failure during
 * the open goes through fail, which releases whatever was taken, so isOpen is false again.
 */
#include "sim/ipc_client.h"

#include <atomic>
#include <cstdio>

namespace aerotrace {

namespace {
constexpr std::uint32_t kServerVersionOffset = 0x3304;
constexpr std::uint32_t kSimulatorVersionOffset = 0x3308;
constexpr std::uint32_t kClientVersionOffset = 0x330A;
// Process-wide, as the name must be unique within the process.
std::atomic<std::uint32_t> gOpenAttempts{0};
}  // namespace

std::string IpcClient::blockName(std::uint32_t processId, std::uint32_t attempt) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s:%X:%X", ipc::kMessageName, processId, attempt);
  return buf;
}

bool IpcClient::fail(IpcResult code, IpcResult& result) {
  ipcClose();
  result = code;
  return false;
}

bool IpcClient::ipcOpen(std::uint32_t requestedSimulator, IpcResult& result) {
  if (isOpen()) {
    result = IpcResult::alreadyOpen;
    return false;
  }
  // Both versions are cleared so that the handshake loop runs until the server has filled in both.
  serverVersion_ = 0;
  simulatorVersion_ = 0;

  bool foundAsFs98 = false;
  window_ = transport_.findWindow(ipc::kServerClass);
  if (window_ == 0) {
    window_ = transport_.findWindow(ipc::kServerClassFs98);
    foundAsFs98 = true;
  }
  // Nothing has been acquired yet, so there is nothing to close.
  if (window_ == 0) {
    result = IpcResult::noServer;
    return false;
  }

  message_ = transport_.registerMessage(ipc::kMessageName);
  if (message_ == 0) return fail(IpcResult::registerFailed, result);

  blockName_ = blockName(transport_.currentProcessId(), ++gOpenAttempts);
  const std::string& name = blockName_;
  atom_ = transport_.addAtom(name);
  if (atom_ == 0) return fail(IpcResult::atomFailed, result);

  const CreatedMapping created = transport_.createMapping(name, ipc::kBlockSize);
  mapping_ = created.handle;
  // A block that already exists under this name is refused rather than shared.
  if (mapping_ == 0 || created.alreadyExisted) return fail(IpcResult::mappingFailed, result);

  view_ = transport_.mapView(mapping_, ipc::kBlockSize);
  if (view_ == nullptr) return fail(IpcResult::viewFailed, result);
  queue_.attach(view_);

  // fail keeps the handshake's own code while it closes the link.
  if (!handshake(result)) return fail(result, result);

  if (serverVersion_ < kMinServerVersion || (simulatorVersion_ >> 16) != kSimulatorMark) {
    return fail(foundAsFs98 ? IpcResult::serverTooOldFs98 : IpcResult::serverTooOld, result);
  }
  // From here on only the low 16 bits are kept; the high 16 held the mark checked above.
  simulatorVersion_ &= 0xFFFF;
  if (requestedSimulator != 0 && requestedSimulator != simulatorVersion_) {
    return fail(IpcResult::wrongSimulator, result);
  }
  result = IpcResult::ok;
  return true;
}

bool IpcClient::handshake(IpcResult& result) {
  const std::uint16_t clientVersion = kClientVersion;
  for (int attempt = 0;
       attempt < kHandshakeAttempts && (serverVersion_ == 0 || simulatorVersion_ == 0); ++attempt) {
    if (!ipcRead(kServerVersionOffset, 4, &serverVersion_, result)) return false;
    if (!ipcRead(kSimulatorVersionOffset, 4, &simulatorVersion_, result)) return false;
    // The client's version is written once, on the first round only.
    if (attempt == 0 && !ipcWrite(kClientVersionOffset, 2, &clientVersion, result)) return false;
    if (!ipcProcess(result)) return false;
    // The server may need a moment to fill in its versions.
    transport_.sleepMilliseconds(100);
  }
  result = IpcResult::ok;
  return true;
}

bool IpcClient::ipcRead(std::uint32_t offset, std::uint32_t size, void* destination,
                        IpcResult& result) {
  if (!isOpen()) {
    result = IpcResult::notOpen;
    return false;
  }
  if (!queue_.addRead(offset, size, destination)) {
    result = IpcResult::noSpace;
    return false;
  }
  result = IpcResult::ok;
  return true;
}

bool IpcClient::ipcWrite(std::uint32_t offset, std::uint32_t size, const void* source,
                         IpcResult& result) {
  if (!isOpen()) {
    result = IpcResult::notOpen;
    return false;
  }
  if (!queue_.addWrite(offset, size, source)) {
    result = IpcResult::noSpace;
    return false;
  }
  result = IpcResult::ok;
  return true;
}

bool IpcClient::ipcProcess(IpcResult& result) {
  if (!isOpen()) {
    result = IpcResult::notOpen;
    return false;
  }
  if (queue_.empty()) {
    result = IpcResult::emptyQueue;
    return false;
  }
  queue_.terminate();
  // The records stay known until the answer is checked; whatever happens,
  // the next batch starts at the block's start.
  struct ClearOnExit {
    ipc::RequestQueue& q;
    ~ClearOnExit() { q.clear(); }
  } clearOnExit{queue_};

  std::uintptr_t answer = 0;
  bool sent = false;
  // Makes up to kSendAttempts sends, waiting kRetryWaitMs after each failed one.
  for (int attempt = 0; attempt < ipc::kSendAttempts && !sent; ++attempt) {
    sent = transport_.sendMessage(window_, message_, atom_, 0, ipc::kSendTimeoutMs, answer);
    if (!sent) transport_.sleepMilliseconds(ipc::kRetryWaitMs);
  }
  if (!sent) {
    // A zero error code after all attempts is taken as a timeout, which is how the POSIX transport
    // reports an unanswered send.
    result = transport_.lastError() != 0 ? IpcResult::sendFailed : IpcResult::sendTimedOut;
    return false;
  }
  // Any answer other than 1 counts as a refusal, even though the send itself went through.
  if (answer != 1) {
    result = IpcResult::badAnswer;
    return false;
  }
  if (!queue_.copyAnswer()) {
    result = IpcResult::corruptAnswer;
    return false;
  }
  result = IpcResult::ok;
  return true;
}

void IpcClient::ipcClose() {
  window_ = 0;
  message_ = 0;
  queue_.attach(nullptr);
  // Each resource is released only if it is held, and its handle is then zeroed. Calling ipcClose
  // twice, or on a link never opened, therefore does nothing more.
  if (atom_ != 0) {
    transport_.deleteAtom(atom_);
    atom_ = 0;
  }
  if (view_ != nullptr) {
    transport_.unmapView(view_, ipc::kBlockSize);
    view_ = nullptr;
  }
  if (mapping_ != 0) {
    transport_.closeMapping(mapping_);
    mapping_ = 0;
  }
}

}  // namespace aerotrace

/*
 * Plays the Windows side of the IPC transport in memory for a StandInSimulator: windows,
 * registered messages, atoms, named mappings and views are kept in containers and counters instead
 * of system objects. A client creates a mapping, maps a view, adds an atom that holds the
 * mapping's name, and sends the registered protocol message with that atom in wParam. sendMessage
 * then finds the mapping by that name and lets the simulator serve its bytes directly. Counts of
 * sends, sleeps and live objects let a test see what was used and what was released.
 */
#include "standin/in_process_transport.h"

#include <algorithm>
#include <span>

#include "sim/ipc_protocol.h"

namespace aerotrace {

InProcessTransport::InProcessTransport(StandInSimulator& simulator, std::uint32_t processId)
    : simulator_(simulator), processId_(processId) {}

ServerWindow InProcessTransport::findWindow(const std::string& className) {
  // Returns the single window kWindow, and only while the simulator is present and the class name
  // matches.
  return simulator_.present() && className == simulator_.options().serverClass ? kWindow : 0;
}

std::uint32_t InProcessTransport::registerMessage(const std::string& name) {
  if (name.empty()) return 0;
  const auto it = std::find(messages_.begin(), messages_.end(), name);
  const auto index = static_cast<std::uint32_t>(it - messages_.begin());
  if (it == messages_.end()) messages_.push_back(name);
  // A name gets the same id on every call, numbered from 0xC000 in order of first registration; an
  // empty name gets 0.
  return 0xC000 + index;
}

std::uint16_t InProcessTransport::addAtom(const std::string& name) {
  if (name.empty()) return 0;
  // Takes the lowest free number from 0xC000, so a deleted atom's number is reused and one name
  // may hold several atoms; returns 0 once all 16384 numbers are taken.
  for (std::uint32_t a = 0xC000; a <= 0xFFFF; ++a) {
    if (atoms_.emplace(static_cast<std::uint16_t>(a), name).second) {
      return static_cast<std::uint16_t>(a);
    }
  }
  return 0;
}

CreatedMapping InProcessTransport::createMapping(const std::string& name, std::uint32_t size) {
  for (const auto& [handle, m] : mappings_) {
    if (m.name == name) return {0, true};
  }
  // A name that is open, or that the server kept after a close, is reported as existing, with no
  // handle.
  if (std::find(heldNames_.begin(), heldNames_.end(), name) != heldNames_.end()) return {0, true};
  const MappingHandle handle = ++lastMapping_;
  mappings_[handle] = {name, std::vector<std::uint8_t>(size, 0)};
  return {handle, false};
}

void InProcessTransport::closeMapping(MappingHandle mapping) {
  const auto it = mappings_.find(mapping);
  if (it == mappings_.end()) return;
  if (keepsClosedBlocks_) heldNames_.push_back(it->second.name);
  mappings_.erase(it);
}

std::uint8_t* InProcessTransport::mapView(MappingHandle mapping, std::uint32_t size) {
  const auto it = mappings_.find(mapping);
  // A view is the mapping's own storage and fails when it asks for more bytes than the mapping
  // has; unmapView only lowers the count.
  if (it == mappings_.end() || it->second.bytes.size() < size) return nullptr;
  ++views_;
  return it->second.bytes.data();
}

void InProcessTransport::unmapView(std::uint8_t*, std::uint32_t) {
  if (views_ > 0) --views_;
}

bool InProcessTransport::sendMessage(ServerWindow window, std::uint32_t message,
                                     std::uintptr_t wParam, std::intptr_t, std::uint32_t,
                                     std::uintptr_t& answer) {
  ++sends_;
  // A send to a window that has gone sets error 1400, as Windows does.
  if (window != kWindow || !simulator_.present()) {
    error_ = kInvalidWindowError;
    return false;
  }
  error_ = 0;
  answer = 0;
  // Any message other than the protocol's is accepted with answer 0.
  if (message != registerMessage(ipc::kMessageName)) return true;
  const auto atom = atoms_.find(static_cast<std::uint16_t>(wParam));
  if (atom == atoms_.end()) return true;
  for (auto& [handle, m] : mappings_) {
    if (m.name == atom->second) {
      // Only the first mapping that carries the atom's name is served.
      answer = simulator_.serveBlock(m.bytes);
      break;
    }
  }
  return true;
}

void InProcessTransport::sleepMilliseconds(std::uint32_t ms) {
  // Nothing actually sleeps: the time is added up and handed to the hook.
  slept_ += ms;
  if (sleepHook_) sleepHook_(ms);
}

}  // namespace aerotrace

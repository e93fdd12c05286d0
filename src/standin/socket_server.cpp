/*
 * Serves a StandInSimulator to clients over a Unix seqpacket socket in place of window messages.
 * update opens the listening socket while the simulator is present and closes it when the
 * simulator leaves. serve polls the listener and the clients, accepting connections and answering
 * each request packet. A request names a POSIX shared-memory block by its atom name; answer maps
 * that block, lets the simulator serve it in place, and replies with the request's sequence
 * number. With a frame period set, requests are answered only at frame boundaries.
 */
#include "standin/socket_server.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <thread>

#include "sim/ipc_protocol.h"
#include "sim/ipc_socket_wire.h"

namespace aerotrace {

namespace {

sockaddr_un addressOf(const std::string& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // Copies the path with its ending zero; listen rejects a path that would not fit before anything
  // calls this.
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return addr;
}

bool someoneListens(const std::string& path) {
  const sockaddr_un addr = addressOf(path);
  const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // A successful connect means a live server holds the path; a leftover socket file refuses the
  // connection and can then be replaced.
  const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
  ::close(fd);
  return ok;
}

// The client's block, served in place; 0 when it cannot be reached.
std::uint64_t serveNamedBlock(StandInSimulator& simulator, const std::string& name) {
  if (name.empty()) return 0;
  // shm_open names begin with '/', so the block's name gets one in front.
  const std::string shmName = "/" + name;
  const int fd = ::shm_open(shmName.c_str(), O_RDWR | O_CLOEXEC, 0);
  if (fd < 0) return 0;
  struct stat st {};
  std::uint64_t answer = 0;
  // A block smaller than ipc::kBlockSize is not mapped, and its answer stays 0.
  if (::fstat(fd, &st) == 0 && st.st_size >= static_cast<off_t>(ipc::kBlockSize)) {
    void* p = ::mmap(nullptr, ipc::kBlockSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (p != MAP_FAILED) {
      answer = simulator.serveBlock(std::span(static_cast<std::uint8_t*>(p), ipc::kBlockSize));
      ::munmap(p, ipc::kBlockSize);
    }
  }
  ::close(fd);
  return answer;
}

}  // namespace

SocketServer::SocketServer(StandInSimulator& simulator, std::string directory)
    : simulator_(simulator),
      directory_(std::move(directory)),
      path_(ipcwire::socketPath(directory_, simulator.options().serverClass)) {}

SocketServer::~SocketServer() { stop(); }

bool SocketServer::update() {
  // Listens only while present and not yet listening; a failed listen returns false, and the next
  // update tries again.
  if (simulator_.present() && listener_ < 0) return listen();
  if (!simulator_.present() && listener_ >= 0) stop();
  return true;
}

bool SocketServer::listen() {
  ::mkdir(directory_.c_str(), 0700);
  // sun_path also needs room for the ending zero, hence >=.
  if (path_.size() >= sizeof(sockaddr_un::sun_path)) {
    error_ = path_ + ": path too long for a socket";
    return false;
  }
  if (someoneListens(path_)) {
    error_ = path_ + ": another simulator is serving here";
    return false;
  }
  ::unlink(path_.c_str());  // left over from a server that ended badly
  const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  const sockaddr_un addr = addressOf(path_);
  if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(fd, 16) != 0) {
    error_ = path_ + ": " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  listener_ = fd;
  return true;
}

void SocketServer::stop() {
  // Clients are closed along with the listener, and the path is unlinked so a later listen starts
  // afresh.
  for (int c : clients_) ::close(c);
  clients_.clear();
  if (listener_ >= 0) {
    ::close(listener_);
    ::unlink(path_.c_str());
    listener_ = -1;
  }
}

void SocketServer::answer(int client) {
  char buf[512];
  // Seqpacket keeps message boundaries, so one recv reads one whole request; 0 or an error means
  // the client is gone, and it is dropped.
  const ssize_t n = ::recv(client, buf, sizeof buf, 0);
  if (n <= 0) {
    ::close(client);
    std::erase(clients_, client);
    return;
  }
  const auto request = ipcwire::decodeRequest({buf, static_cast<std::size_t>(n)});
  if (!request) return;  // not ours; no answer, as a window ignores a stray message
  ipcwire::Reply reply;
  reply.sequence = request->sequence;
  // Other messages still get a reply, with answer 0.
  if (request->message == ipcwire::messageId(ipc::kMessageName)) {
    reply.answer = serveNamedBlock(simulator_, request->atomName);
  }
  const std::string packet = ipcwire::encode(reply);
  ::send(client, packet.data(), packet.size(), MSG_NOSIGNAL);
}

void SocketServer::serve(int timeoutMs) {
  // Without a frame period, each request is answered as it comes, waiting up to timeoutMs.
  if (framePeriodMs_ <= 0) {
    pollAndAnswer(timeoutMs);
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  // Example: a 20 ms period with the next frame 8 ms away and a 5 ms timeout sleeps 5 ms and
  // returns with nothing answered.
  if (now < nextFrame_) {
    const auto wait = std::min<std::chrono::steady_clock::duration>(
        nextFrame_ - now, std::chrono::milliseconds(timeoutMs));
    std::this_thread::sleep_for(wait);
    if (std::chrono::steady_clock::now() < nextFrame_) return;
  }
  // One frame: what waits now is answered, what comes later waits for the
  // next frame.
  pollAndAnswer(0);
  const auto period = std::chrono::milliseconds(framePeriodMs_);
  // Taking the max stops a server that fell behind from running frames back to back to catch up;
  // on time, frames stay one period apart.
  nextFrame_ = std::max(nextFrame_ + period, std::chrono::steady_clock::now());
}

void SocketServer::pollAndAnswer(int timeoutMs) {
  std::vector<pollfd> fds;
  if (listener_ >= 0) fds.push_back({listener_, POLLIN, 0});
  for (int c : clients_) fds.push_back({c, POLLIN, 0});
  if (fds.empty()) {
    ::poll(nullptr, 0, timeoutMs);
    return;
  }
  // On a timeout or a poll error, nothing is answered.
  if (::poll(fds.data(), fds.size(), timeoutMs) <= 0) return;
  for (const pollfd& p : fds) {
    if (p.revents == 0) continue;
    if (p.fd == listener_) {
      const int c = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      // The new client is watched from the next poll on.
      if (c >= 0) clients_.push_back(c);
    } else {
      answer(p.fd);
    }
  }
}

}  // namespace aerotrace

#include "commit_proxy.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>

namespace aerotrace::testing {
namespace {

// Command bytes of the client/server protocol that matter here.
constexpr unsigned char kQuery = 0x03;
constexpr unsigned char kPrepare = 0x16;
constexpr unsigned char kExecute = 0x17;
constexpr unsigned char kSendLongData = 0x18;    // no answer
constexpr unsigned char kCloseStatement = 0x19;  // no answer
constexpr std::uint32_t kClientSsl = 0x800;
constexpr std::uint32_t kLastPrepared = 0xffffffff;  // an execute's "the statement just prepared"
constexpr std::size_t kMaxPayload = 0xffffff;  // a payload this long goes on in the next packet
constexpr std::size_t kKeptHead = 64;

std::uint32_t le32(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    v |= static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
  }
  return v;
}

// A short query text in capitals without the blanks around it; empty for a
// long one.
std::string statementText(const std::string& head, std::size_t payloadLength) {
  if (payloadLength > kKeptHead) return "";
  std::string text = head.substr(1);
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const auto first = text.find_first_not_of(" \t\r\n");
  const auto last = text.find_last_not_of(" \t\r\n;");
  if (first == std::string::npos) return "";
  return text.substr(first, last - first + 1);
}

// A query text that ends the transaction by committing it.
bool isCommit(const std::string& head, std::size_t payloadLength) {
  const std::string text = statementText(head, payloadLength);
  return text == "COMMIT" || text == "COMMIT WORK";
}

bool isTransactionStart(const std::string& head, std::size_t payloadLength) {
  const std::string text = statementText(head, payloadLength);
  return text == "START TRANSACTION" || text == "BEGIN" || text == "BEGIN WORK";
}

// Cuts one direction's bytes into packets (a 3-byte length, a sequence
// number, the payload), keeping the start of each payload.
class PacketReader {
 public:
  struct Packet {
    std::uint8_t seq = 0;
    std::size_t length = 0;
    std::string head;
    bool continuation = false;  // the rest of a payload too long for one packet
  };

  template <class F>
  void feed(const char* data, std::size_t n, F&& done) {
    for (std::size_t i = 0; i < n;) {
      if (headerHave_ < 4) {
        header_[headerHave_++] = static_cast<unsigned char>(data[i++]);
        if (headerHave_ < 4) continue;
        packet_ = Packet{};
        packet_.length = static_cast<std::size_t>(header_[0]) |
                         static_cast<std::size_t>(header_[1]) << 8 |
                         static_cast<std::size_t>(header_[2]) << 16;
        packet_.seq = header_[3];
        packet_.continuation = continues_;
        remaining_ = packet_.length;
      } else {
        const std::size_t take = std::min(remaining_, n - i);
        const std::size_t keep =
            std::min(take, kKeptHead - std::min(kKeptHead, packet_.head.size()));
        packet_.head.append(data + i, keep);
        remaining_ -= take;
        i += take;
      }
      if (remaining_ == 0) {
        headerHave_ = 0;
        continues_ = packet_.length == kMaxPayload;
        done(packet_);
      }
    }
  }

 private:
  unsigned char header_[4] = {};
  std::size_t headerHave_ = 0;
  std::size_t remaining_ = 0;
  bool continues_ = false;
  Packet packet_;
};

void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

void nonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

sockaddr_in loopback(std::uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  return a;
}

// One client's connection and the proxy's own to the server.
struct Link {
  enum class Awaiting { Nothing, Other, CommitPrepared, Commit };

  int id = 0;
  int client = -1;
  int server = -1;
  std::string toClient, toServer;
  std::string held;  // the server's bytes kept from the client
  PacketReader fromClient, fromServer;
  bool sawHandshake = false;
  bool blind = false;  // TLS: the packets cannot be read
  Awaiting awaiting = Awaiting::Nothing;
  std::set<std::uint32_t> commitStatements;
  bool lastPreparedIsCommit = false;
  bool holding = false;
  bool dropping = false;
  bool closing = false;  // one side is gone: flush to the other, then close
  // A random drop: at the COMMIT's answer, or once the client's command
  // of this number within its transaction (or, blind, its read) has gone to
  // the server.
  bool dropAtCommit = false;
  int dropAfter = 0;
  int commands = 0;  // since the transaction started
  bool inTransaction = false;
  std::chrono::steady_clock::time_point opened = std::chrono::steady_clock::now();

  ~Link() {
    closeFd(client);
    closeFd(server);
  }
};

// Sends what it can; false when the peer is gone.
bool flush(int fd, std::string& out) {
  while (!out.empty()) {
    const ssize_t n = ::send(fd, out.data(), out.size(), MSG_NOSIGNAL);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    out.erase(0, static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

CommitProxy::CommitProxy(std::uint16_t serverPort, AtCommit atCommit, RandomDrops drops)
    : serverPort_(serverPort), atCommit_(atCommit), drops_(drops) {
  if (::pipe(wake_) != 0) throw std::runtime_error("commit proxy: no pipe");
  nonBlocking(wake_[1]);
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  const int yes = 1;
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in a = loopback(0);
  socklen_t size = sizeof a;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      ::listen(listener_, 16) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &size) != 0) {
    const std::string why = std::strerror(errno);
    closeFd(listener_);
    closeFd(wake_[0]);
    closeFd(wake_[1]);
    throw std::runtime_error("commit proxy: cannot listen: " + why);
  }
  port_ = ntohs(a.sin_port);
}

CommitProxy::~CommitProxy() {
  closeFd(listener_);
  closeFd(wake_[0]);
  closeFd(wake_[1]);
}

void CommitProxy::stop() {
  const char c = 'x';
  [[maybe_unused]] const ssize_t n = ::write(wake_[1], &c, 1);
}

std::vector<CommitProxy::CommitAnswer> CommitProxy::answers() const {
  std::lock_guard lock(mutex_);
  return answers_;
}

void CommitProxy::run(const std::function<void(const CommitAnswer&)>& onAnswer,
                      const std::function<void(const std::string&)>& onNote) {
  const auto note = [&](const std::string& line) {
    if (onNote) onNote(line);
  };
  bool armed = atCommit_ != AtCommit::Forward;
  std::vector<std::unique_ptr<Link>> links;

  const auto clientPacket = [&](Link& l, const PacketReader::Packet& p) {
    if (l.blind) return;
    if (!l.sawHandshake) {
      // The client's first packet answers the server's greeting: a TLS
      // request there means nothing after it can be read.
      l.sawHandshake = true;
      if (p.head.size() >= 4 && (le32(p.head, 0) & kClientSsl) != 0) {
        l.blind = true;
        note("connection " + std::to_string(l.id) + ": TLS, forwarded unread");
      }
      return;
    }
    // A command starts a new exchange at sequence number 0.
    if (p.seq != 0 || p.continuation || p.head.empty()) return;
    const auto command = static_cast<unsigned char>(p.head[0]);
    if ((command == kQuery || command == kPrepare) && isTransactionStart(p.head, p.length)) {
      l.inTransaction = true;
    }
    if (l.inTransaction) ++l.commands;
    if (command == kSendLongData) return;
    if (command == kCloseStatement) {
      if (p.head.size() >= 5) l.commitStatements.erase(le32(p.head, 1));
      return;
    }
    l.awaiting = Link::Awaiting::Other;
    if (command == kQuery && isCommit(p.head, p.length)) {
      l.awaiting = Link::Awaiting::Commit;
    } else if (command == kPrepare) {
      l.lastPreparedIsCommit = isCommit(p.head, p.length);
      if (l.lastPreparedIsCommit) l.awaiting = Link::Awaiting::CommitPrepared;
    } else if (command == kExecute && p.head.size() >= 5) {
      const std::uint32_t statement = le32(p.head, 1);
      if (l.commitStatements.count(statement) != 0 ||
          (statement == kLastPrepared && l.lastPreparedIsCommit)) {
        l.awaiting = Link::Awaiting::Commit;
      }
    }
    if (l.awaiting == Link::Awaiting::Commit && (armed || l.dropAtCommit)) {
      // Everything the server says from here on stays with us.
      l.holding = true;
      l.dropping = l.dropAtCommit || atCommit_ == AtCommit::Drop;
      armed = false;
      if (l.dropAtCommit) note("connection " + std::to_string(l.id) + ": dropped at its COMMIT");
    }
  };

  const auto serverPacket = [&](Link& l, const PacketReader::Packet& p) {
    if (l.blind || l.awaiting == Link::Awaiting::Nothing || p.head.empty()) return;
    const Link::Awaiting answered = l.awaiting;
    l.awaiting = Link::Awaiting::Nothing;
    const auto first = static_cast<unsigned char>(p.head[0]);
    if (answered == Link::Awaiting::CommitPrepared && first == 0x00 && p.head.size() >= 5) {
      l.commitStatements.insert(le32(p.head, 1));
    } else if (answered == Link::Awaiting::Commit) {
      const std::chrono::duration<double> since = std::chrono::steady_clock::now() - l.opened;
      const CommitAnswer answer{l.id, first == 0x00, !l.holding, since.count()};
      {
        std::lock_guard lock(mutex_);
        answers_.push_back(answer);
      }
      if (onAnswer) onAnswer(answer);
      if (l.dropping) l.closing = true;
    }
  };

  for (;;) {
    std::vector<pollfd> fds{{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
    for (const auto& l : links) {
      const auto in = static_cast<short>(l->closing ? 0 : POLLIN);
      fds.push_back({l->client, static_cast<short>(in | (l->toClient.empty() ? 0 : POLLOUT)), 0});
      fds.push_back({l->server, static_cast<short>(in | (l->toServer.empty() ? 0 : POLLOUT)), 0});
    }
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::string("commit proxy: poll: ") + std::strerror(errno));
    }
    if (fds[0].revents != 0) break;
    const std::size_t polled = links.size();
    if (fds[1].revents & POLLIN) {
      int client = ::accept(listener_, nullptr, nullptr);
      if (client >= 0) {
        auto l = std::make_unique<Link>();
        l->id = ++connections_;
        l->client = client;
        if (drops_.share > 0) {
          std::mt19937 fate(drops_.seed * 2654435761u + static_cast<std::uint32_t>(l->id));
          std::uniform_real_distribution<double> unit(0, 1);
          if (unit(fate) < drops_.share) {
            l->dropAtCommit = unit(fate) < 1.0 / 3;
            if (!l->dropAtCommit) {
              l->dropAfter = std::uniform_int_distribution<int>(1, kMaxDropPackets)(fate);
            }
          }
        }
        l->server = ::socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in to = loopback(serverPort_);
        if (l->server < 0 ||
            ::connect(l->server, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
          note("connection " + std::to_string(l->id) +
               ": the server refused: " + std::strerror(errno));
        } else {
          const int yes = 1;
          ::setsockopt(l->server, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
          ::setsockopt(l->client, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
          nonBlocking(l->client);
          nonBlocking(l->server);
          note("connection " + std::to_string(l->id) + ": open");
          links.push_back(std::move(l));
        }
      }
    }

    for (std::size_t i = 0; i < polled; ++i) {
      Link& l = *links[i];
      const pollfd& c = fds[2 + 2 * i];
      const pollfd& s = fds[3 + 2 * i];
      char buffer[65536];
      bool gone = false;
      if (!l.closing && (c.revents & (POLLIN | POLLHUP | POLLERR))) {
        const ssize_t n = ::recv(l.client, buffer, sizeof buffer, 0);
        if (n > 0) {
          const auto size = static_cast<std::size_t>(n);
          // Read before it is passed on: the server cannot answer a COMMIT
          // that the proxy has not yet seen.
          l.fromClient.feed(buffer, size, [&](const auto& p) { clientPacket(l, p); });
          l.toServer.append(buffer, size);
          if (l.blind) ++l.commands;  // no transaction to be seen: every read
          if (l.dropAfter > 0 && l.commands >= l.dropAfter) {
            // The command goes to the server; its answer never comes back.
            note("connection " + std::to_string(l.id) + ": dropped after " +
                 std::to_string(l.commands) + (l.blind ? " reads" : " commands"));
            l.dropAfter = 0;
            l.holding = l.dropping = l.closing = true;
            l.toClient.clear();
          }
        } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
          l.closing = true;
          l.toClient.clear();
        }
      }
      if (!l.closing && (s.revents & (POLLIN | POLLHUP | POLLERR))) {
        const ssize_t n = ::recv(l.server, buffer, sizeof buffer, 0);
        if (n > 0) {
          const auto size = static_cast<std::size_t>(n);
          (l.holding ? l.held : l.toClient).append(buffer, size);
          l.fromServer.feed(buffer, size, [&](const auto& p) { serverPacket(l, p); });
        } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
          l.closing = true;
          l.toServer.clear();
        }
      }
      if (!flush(l.client, l.toClient) || !flush(l.server, l.toServer)) gone = true;
      if (l.closing && (l.toClient.empty() || l.dropping) && l.toServer.empty()) gone = true;
      if (gone) {
        note("connection " + std::to_string(l.id) + ": closed" +
             (l.held.empty() ? ""
                             : ", " + std::to_string(l.held.size()) +
                                   " bytes of the server's never delivered"));
        links[i].reset();
      }
    }
    links.erase(std::remove(links.begin(), links.end(), nullptr), links.end());
  }
}

}  // namespace aerotrace::testing

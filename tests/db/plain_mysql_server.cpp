#include "plain_mysql_server.h"

#ifndef _WIN32
#include <sys/select.h>
#include <sys/socket.h>
#endif

#include <string>

#include "loopback_socket.h"

namespace aerotrace::testing {
namespace {

// Capabilities of a 4.1 server with plugin authentication, and not
// CLIENT_SSL (0x800).
constexpr std::uint32_t kCapabilities =
    0x0001 | 0x0002 | 0x0004 | 0x0008 | 0x0200 | 0x2000 | 0x8000 | 0x20000 | 0x80000;

std::string packet(std::uint8_t sequence, const std::string& payload) {
  std::string p;
  p += static_cast<char>(payload.size() & 0xff);
  p += static_cast<char>((payload.size() >> 8) & 0xff);
  p += static_cast<char>((payload.size() >> 16) & 0xff);
  p += static_cast<char>(sequence);
  return p + payload;
}

std::string greeting() {
  std::string g;
  g += '\x0a';  // protocol 10
  g += std::string("5.5.5-10.11.0-plain") + '\0';
  g += std::string("\x01\x00\x00\x00", 4);  // connection id
  g += "abcdefgh";                          // first part of the scramble
  g += '\0';
  g += static_cast<char>(kCapabilities & 0xff);
  g += static_cast<char>((kCapabilities >> 8) & 0xff);
  g += '\x08';                      // latin1
  g += std::string("\x02\x00", 2);  // autocommit
  g += static_cast<char>((kCapabilities >> 16) & 0xff);
  g += static_cast<char>((kCapabilities >> 24) & 0xff);
  g += '\x15';  // 21 bytes of scramble in all
  g += std::string(10, '\0');
  g += std::string("ijklmnopqrst") + '\0';
  g += std::string("mysql_native_password") + '\0';
  return g;
}

bool sendAll(Socket s, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const auto n = send(s, bytes.data() + sent, static_cast<int>(bytes.size() - sent), 0);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

// Waits up to 100 ms for `s` to be readable.
bool readable(Socket s) {
  fd_set set;
  FD_ZERO(&set);
  FD_SET(s, &set);
  timeval wait{0, 100000};
  return select(static_cast<int>(s + 1), &set, nullptr, nullptr, &wait) > 0;
}

}  // namespace

PlainMySqlServer::PlainMySqlServer() {
  const Socket s = boundLoopbackSocket(true, port_);
  if (s == kNoSocket) return;
  listener_ = static_cast<std::intptr_t>(s);
  thread_ = std::thread([this] { serve(); });
}

PlainMySqlServer::~PlainMySqlServer() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
  if (port_ != 0) closeSocket(static_cast<Socket>(listener_));
}

// One client at a time, until the test ends: the greeting, then OK to the
// login, then whatever else the client says goes unanswered until it leaves.
void PlainMySqlServer::serve() {
  const auto listener = static_cast<Socket>(listener_);
  while (!stopping_) {
    if (!readable(listener)) continue;
    const Socket client = accept(listener, nullptr, nullptr);
    if (client == kNoSocket) continue;
    bool loggedIn = false;
    if (sendAll(client, packet(0, greeting()))) {
      char buffer[4096];
      while (!stopping_) {
        if (!readable(client)) continue;
        const auto n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        if (!loggedIn) {
          loggedIn = true;
          ++logins_;
          sendAll(client, packet(2, std::string("\x00\x00\x00\x02\x00\x00\x00", 7)));
        }
      }
    }
    closeSocket(client);
  }
}

}  // namespace aerotrace::testing

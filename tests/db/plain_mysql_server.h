#pragma once

// A MySQL server without TLS, as far as a client can tell before it logs in:
// on a loopback port it greets each client with a greeting that offers no
// TLS, takes the login and answers it with OK. Enough to show what a client
// does with a server (or a man in the middle) that offers only plain text.

#include <atomic>
#include <cstdint>
#include <thread>

namespace aerotrace::testing {

class PlainMySqlServer {
 public:
  PlainMySqlServer();
  ~PlainMySqlServer();
  PlainMySqlServer(const PlainMySqlServer&) = delete;
  PlainMySqlServer& operator=(const PlainMySqlServer&) = delete;

  // 0 when the socket could not be set up.
  std::uint16_t port() const { return port_; }
  // Logins that reached it: a client that refuses plain text sends none.
  int loginsReceived() const { return logins_.load(); }

 private:
  void serve();

  std::intptr_t listener_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> logins_{0};
  std::thread thread_;
};

}  // namespace aerotrace::testing

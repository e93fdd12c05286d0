#pragma once

// A TCP proxy for the tests, between a client and a MariaDB (or MySQL)
// server on 127.0.0.1. It forwards both ways and follows the client's
// commands, so that it can keep the server's answer to a COMMIT from the
// client: the transaction is then committed on the server while the client
// never learns it, the moment an upload that must not be written twice has
// to survive. It can also drop connections at random (seeded) while they
// write: after some command of a transaction has gone to the server and
// before its answer comes back, or at the COMMIT's answer. It reads the protocol's packet headers
// only; a connection that switches to TLS is forwarded blind (its random drop then comes after some
// reads of the client's bytes).

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace aerotrace::testing {

class CommitProxy {
 public:
  // What becomes of the server's answer to the first COMMIT; later ones are
  // always forwarded.
  enum class AtCommit {
    Forward,  // passed on as every other answer
    Hold,     // kept from the client; the connection stays open
    Drop,     // kept from the client, and both sides are closed
  };

  struct CommitAnswer {
    int connection = 0;  // counted from 1 in the order the client connected
    bool ok = false;     // the server's OK packet (else an error packet)
    bool delivered = false;
    double seconds = 0;  // since the client connected
  };

  // A share of the connections dropped in their transaction, each
  // connection's fate drawn from the seed and the connection's number: a
  // third of them at their COMMIT's answer (the server has committed, the
  // client never hears it), the others once one of the first
  // kMaxDropPackets commands of the transaction (START TRANSACTION counted)
  // has gone to the server. A connection that reads only, or ends first, is
  // not dropped.
  struct RandomDrops {
    std::uint32_t seed = 0;
    double share = 0;
  };
  static constexpr int kMaxDropPackets = 16;  // an upload sends about 18

  // Listens on 127.0.0.1 on a free port. Raises std::runtime_error.
  CommitProxy(std::uint16_t serverPort, AtCommit atCommit, RandomDrops drops);
  CommitProxy(std::uint16_t serverPort, AtCommit atCommit)
      : CommitProxy(serverPort, atCommit, RandomDrops{}) {}
  ~CommitProxy();
  CommitProxy(const CommitProxy&) = delete;
  CommitProxy& operator=(const CommitProxy&) = delete;

  std::uint16_t port() const { return port_; }

  // Forwards until stop(). `onAnswer` runs on this thread as each COMMIT's
  // answer arrives from the server; `onNote` hears what else is worth a
  // line in a log (connections, a client that asks for TLS).
  void run(const std::function<void(const CommitAnswer&)>& onAnswer = {},
           const std::function<void(const std::string&)>& onNote = {});
  // From any thread, or from a signal handler.
  void stop();

  // Every COMMIT answer so far, in order.
  std::vector<CommitAnswer> answers() const;

 private:
  std::uint16_t serverPort_;
  AtCommit atCommit_;
  RandomDrops drops_;
  int listener_ = -1;
  int wake_[2] = {-1, -1};
  std::uint16_t port_ = 0;
  int connections_ = 0;
  mutable std::mutex mutex_;
  std::vector<CommitAnswer> answers_;
};

}  // namespace aerotrace::testing

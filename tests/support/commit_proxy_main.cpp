// The tests' proxy as a program of its own, for scripts that run the real
// desktop program through it:
//   aerotrace-commit-proxy --server-port N --port-file FILE [--hold-commit-answer FILE]
//                          [--drop-share X --seed N]
// It listens on a free port of 127.0.0.1, writes that port to the port file
// and forwards to the server's port until SIGTERM, a line on stdout for each
// connection, each drop and each COMMIT answered (with the seconds since
// its connection opened). With --hold-commit-answer it keeps the answer to
// the first COMMIT from the client and, once the server has given it,
// writes "OK" (the server committed) or "ERROR" to that file. With
// --drop-share it drops that share of the connections at random, the
// seed's way (see CommitProxy::RandomDrops).

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "commit_proxy.h"

namespace {

using aerotrace::testing::CommitProxy;

std::atomic<CommitProxy*> running{nullptr};

extern "C" void onSignal(int) {
  if (CommitProxy* proxy = running.load()) proxy->stop();
}

// Whole or not at all, for a script that polls for the file.
void writeAtOnce(const std::filesystem::path& file, const std::string& text) {
  const std::filesystem::path part = file.string() + ".part";
  std::ofstream(part) << text << '\n';
  std::filesystem::rename(part, file);
}

int usage() {
  std::fputs(
      "usage: aerotrace-commit-proxy --server-port N --port-file FILE "
      "[--hold-commit-answer FILE] [--drop-share X --seed N]\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int serverPort = 0;
  std::string portFile, holdFile;
  CommitProxy::RandomDrops drops;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i], value = argv[i + 1];
    if (option == "--server-port") {
      serverPort = std::atoi(value.c_str());
    } else if (option == "--port-file") {
      portFile = value;
    } else if (option == "--hold-commit-answer") {
      holdFile = value;
    } else if (option == "--drop-share") {
      drops.share = std::atof(value.c_str());
    } else if (option == "--seed") {
      drops.seed = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
    } else {
      return usage();
    }
  }
  if (argc % 2 == 0 || serverPort <= 0 || serverPort > 65535 || portFile.empty() ||
      drops.share < 0 || drops.share > 1) {
    return usage();
  }

  try {
    CommitProxy proxy(
        static_cast<std::uint16_t>(serverPort),
        holdFile.empty() ? CommitProxy::AtCommit::Forward : CommitProxy::AtCommit::Hold, drops);
    running = &proxy;
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    writeAtOnce(portFile, std::to_string(proxy.port()));
    proxy.run(
        [&](const CommitProxy::CommitAnswer& a) {
          const char* said = a.ok ? "OK" : "ERROR";
          std::printf("connection %d: COMMIT answered %s, %s, %.6f s after it connected\n",
                      a.connection, said, a.delivered ? "delivered" : "held from the client",
                      a.seconds);
          std::fflush(stdout);
          if (!a.delivered && !holdFile.empty()) writeAtOnce(holdFile, said);
        },
        [](const std::string& line) {
          std::printf("%s\n", line.c_str());
          std::fflush(stdout);
        });
    running = nullptr;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "aerotrace-commit-proxy: %s\n", e.what());
    return 1;
  }
  return 0;
}

#pragma once

// The stand-in simulator behind a local socket, for other processes on this
// machine: listens while the flight says the simulator runs, and answers
// each message by serving the client's shared block.

#include <chrono>
#include <string>
#include <vector>

#include "standin/standin_simulator.h"

namespace aerotrace {

class SocketServer {
 public:
  SocketServer(StandInSimulator& simulator, std::string directory);
  ~SocketServer();
  SocketServer(const SocketServer&) = delete;
  SocketServer& operator=(const SocketServer&) = delete;

  // Listens or stops as the simulator comes and goes at the current flight
  // time; a simulator that goes also drops every client. False, with
  // error(), when it cannot listen (another server holds the name).
  bool update();
  // Waits up to timeoutMs for messages and answers them; frame-paced, it
  // answers only at the frame's start what is waiting then.
  void serve(int timeoutMs);

  // Answers only every `ms` (0: at once), as an interface module inside a
  // simulator's main loop pumps its messages once a frame.
  void setFramePeriod(int ms) { framePeriodMs_ = ms; }

  bool listening() const { return listener_ >= 0; }
  const std::string& path() const { return path_; }
  const std::string& error() const { return error_; }

 private:
  bool listen();
  void stop();
  void answer(int client);
  void pollAndAnswer(int timeoutMs);

  StandInSimulator& simulator_;
  std::string directory_;
  std::string path_;
  int listener_ = -1;
  std::vector<int> clients_;
  std::string error_;
  int framePeriodMs_ = 0;
  std::chrono::steady_clock::time_point nextFrame_{};
};

}  // namespace aerotrace

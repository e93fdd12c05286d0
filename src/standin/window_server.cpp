#include "standin/window_server.h"

#include <windows.h>

#include <algorithm>
#include <span>

#include "sim/ipc_protocol.h"

namespace aerotrace {

namespace {

LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The creation pointer arrives with WM_NCCREATE. Until it is stored the user data reads as null,
  // and every message goes to DefWindowProcA.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* server = reinterpret_cast<WindowServer*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (server != nullptr && message != WM_NCCREATE && message != WM_NCDESTROY) {
    const std::intptr_t answer = server->handle(message, wParam, lParam);
    // handle() returns -1 to ask for the default handling.
    if (answer != -1) return answer;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

std::string lastErrorText(const std::string& what) {
  // GetLastError is read when the text is built, so this must be called right after the failing
  // call.
  return what + " (error " + std::to_string(GetLastError()) + ")";
}

}  // namespace

// RegisterWindowMessageA gives 0 on failure; create() checks for that before making any window.
WindowServer::WindowServer(StandInSimulator& simulator)
    : simulator_(simulator),
      className_(simulator.options().serverClass),
      message_(RegisterWindowMessageA(ipc::kMessageName)) {}

WindowServer::~WindowServer() { destroy(); }

bool WindowServer::update() {
  // A failed create leaves window_ null, so the next update tries again.
  if (simulator_.present() && window_ == nullptr) return create();
  if (!simulator_.present() && window_ != nullptr) destroy();
  return true;
}

bool WindowServer::create() {
  if (message_ == 0) {
    error_ = lastErrorText("cannot register the message");
    return false;
  }
  if (FindWindowExA(nullptr, nullptr, className_.c_str(), nullptr) != nullptr) {
    error_ = className_ + ": another simulator is serving here";
    return false;
  }
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = windowProc;
  wc.hInstance = instance;
  wc.lpszClassName = className_.c_str();
  // Registered once a process; a window made again after the simulator
  // came back reuses the class.
  if (RegisterClassExA(&wc) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    error_ = lastErrorText(className_ + ": cannot register the window class");
    return false;
  }
  // Top-level (no parent, not message-only): clients look among those.
  // Never shown.
  HWND hwnd = CreateWindowExA(0, className_.c_str(), "Aerotrace stand-in simulator", WS_POPUP, 0, 0,
                              0, 0, nullptr, nullptr, instance, this);
  if (hwnd == nullptr) {
    error_ = lastErrorText(className_ + ": cannot create the window");
    return false;
  }
  window_ = hwnd;
  return true;
}

void WindowServer::destroy() {
  if (window_ == nullptr) return;
  // window_ is cleared before DestroyWindow, so listening() is already false while the window is
  // torn down.
  HWND hwnd = static_cast<HWND>(window_);
  window_ = nullptr;
  DestroyWindow(hwnd);
}

std::intptr_t WindowServer::handle(unsigned message, std::uintptr_t wParam, std::intptr_t) {
  // The atom travels in the low 16 bits of wParam.
  if (message == message_) return serveAtom(static_cast<std::uint16_t>(wParam));
  if (message == WM_CLOSE) {
    closeRequested_ = true;
    return 0;
  }
  return -1;  // the default handling
}

std::uint32_t WindowServer::serveAtom(std::uint16_t atom) {
  char name[256];
  // A zero or unknown atom, a missing mapping and a failed map all answer 0, the same answer as a
  // block that cannot be walked.
  if (atom == 0 || GlobalGetAtomNameA(atom, name, sizeof name) == 0) return 0;
  HANDLE mapping = OpenFileMappingA(FILE_MAP_WRITE, FALSE, name);
  if (mapping == nullptr) return 0;
  std::uint32_t answer = 0;
  // A mapping of that name smaller than a block cannot be mapped this far.
  if (void* view = MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, ipc::kBlockSize)) {
    answer = simulator_.serveBlock(std::span(static_cast<std::uint8_t*>(view), ipc::kBlockSize));
    UnmapViewOfFile(view);
  }
  CloseHandle(mapping);
  return answer;
}

void WindowServer::serve(int timeoutMs) {
  // Before the next frame, this sleeps up to timeoutMs and returns if the frame still has not
  // come. For example, with a 50 ms period and a 10 ms timeout, a call made 30 ms early sleeps 10
  // ms and answers nothing.
  if (framePeriodMs_ > 0) {
    const auto now = std::chrono::steady_clock::now();
    if (now < nextFrame_) {
      const auto wait = std::min<std::chrono::steady_clock::duration>(
          nextFrame_ - now, std::chrono::milliseconds(timeoutMs));
      Sleep(static_cast<DWORD>(std::chrono::ceil<std::chrono::milliseconds>(wait).count()));
      if (std::chrono::steady_clock::now() < nextFrame_) return;
    }
    // Taking the later of the two keeps a late call from owing a run of back-to-back frames.
    nextFrame_ = std::max(nextFrame_ + std::chrono::milliseconds(framePeriodMs_),
                          std::chrono::steady_clock::now());
    // At a frame only what already waits is handled, without waiting for more.
    timeoutMs = 0;
  }
  // A negative timeout is taken as 0; MWMO_INPUTAVAILABLE also returns for input that is already
  // queued.
  MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(timeoutMs < 0 ? 0 : timeoutMs),
                              QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  // Messages sent from other processes are answered inside PeekMessage.
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

}  // namespace aerotrace

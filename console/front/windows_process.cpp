// The control handler, and the executable's path.
#include "console/front/windows_process.h"

#include <atomic>

namespace console {

namespace {

// Set by the control handler: the program is to end, and the window is
// going (closed, logoff, shutdown). Manual-reset, so every later wait sees them.
HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
HANDLE closing = CreateEventW(nullptr, TRUE, FALSE, nullptr);
// The thread that reads, and whether it has taken the stop in.
HANDLE main_thread = nullptr;
std::atomic<bool> stop_seen{false};

BOOL WINAPI on_control(DWORD event) {
  ControlAction action = control_action(event);
  if (!action.ends) return FALSE;
  SetEvent(stop);
  if (action.waits) SetEvent(closing);
  // A read of a pipe or a file waits where no event reaches it: it is
  // cancelled, again if it starts just after, until the stop is seen.
  while (!stop_seen) {
    CancelSynchronousIo(main_thread);
    Sleep(10);
  }
  if (action.waits) Sleep(INFINITE);  // the program's end ends this thread
  return TRUE;
}

std::string utf8(const std::wstring& text) {
  int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace

ControlAction control_action(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT: return {true, false};
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: return {true, true};
    default: return {false, false};
  }
}

void handle_console_controls() {
  DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &main_thread, 0, FALSE,
                  DUPLICATE_SAME_ACCESS);
  SetConsoleCtrlHandler(on_control, TRUE);
}

HANDLE stop_event() { return stop; }
HANDLE closing_event() { return closing; }

bool stop_asked() {
  if (WaitForSingleObject(stop, 0) != WAIT_OBJECT_0) return false;
  stop_seen = true;
  return true;
}

void stop_taken() { stop_seen = true; }

std::string executable_path() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return "calculadora.exe";
    if (n < path.size()) {
      path.resize(n);
      return utf8(path);
    }
    path.resize(path.size() * 2);  // cut short: a longer path than the buffer
  }
}

}  // namespace console

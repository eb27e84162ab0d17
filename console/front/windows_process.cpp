// The control handler, the executable's path and the names of the
// standard handles.
#include "console/front/windows_process.h"

#include <initializer_list>

#include "console/front/utf16.h"

namespace console {

namespace {

// Set by the control handler: the program is to end, and the window is
// going (closed, logoff, shutdown). Manual-reset, so every later wait sees them.
HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
HANDLE closing = CreateEventW(nullptr, TRUE, FALSE, nullptr);
HANDLE main_thread = nullptr;

// Runs on a thread of its own. Every wait for input waits on the stop as
// well, and the program ends there, with its last page written.
BOOL WINAPI on_control(DWORD event) {
  ControlAction action = control_action(event);
  if (!action.ends) return FALSE;
  SetEvent(stop);
  if (!action.waits) return TRUE;
  SetEvent(closing);
  // The system ends the process once this returns, or after its few
  // seconds: until then the program ends by itself, which ends this thread.
  WaitForSingleObject(main_thread, INFINITE);
  return TRUE;
}

// The name of the pipe on handle h, or nothing.
std::wstring pipe_name(HANDLE h) {
  if (GetFileType(h) != FILE_TYPE_PIPE) return {};
  alignas(FILE_NAME_INFO) char buf[sizeof(FILE_NAME_INFO) + 512 * sizeof(wchar_t)];
  if (!GetFileInformationByHandleEx(h, FileNameInfo, buf, sizeof buf)) return {};
  const auto* info = reinterpret_cast<const FILE_NAME_INFO*>(buf);
  return std::wstring(info->FileName, info->FileNameLength / sizeof(wchar_t));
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

bool mintty_pipe_name(std::wstring_view name) {
  for (std::wstring_view prefix : {L"\\msys-", L"\\cygwin-"})
    if (name.starts_with(prefix) && name.find(L"-pty") != std::wstring_view::npos) return true;
  return false;
}

bool on_mintty() {
  return mintty_pipe_name(pipe_name(GetStdHandle(STD_INPUT_HANDLE))) &&
         mintty_pipe_name(pipe_name(GetStdHandle(STD_OUTPUT_HANDLE)));
}

}  // namespace console

// A program started on this console as a shell starts one, by a process
// that waits for it and passes its status on.
#pragma once

#include <windows.h>

#include <string>

// Ctrl+C and Ctrl+Break are the program's to take: the process that started
// it outlives them to pass its status on.
inline BOOL WINAPI outlive(DWORD) { return TRUE; }

// Starts program on this console; false when it cannot be started.
inline bool start(const wchar_t* program, PROCESS_INFORMATION& started) {
  SetConsoleCtrlHandler(outlive, TRUE);
  STARTUPINFOW info{};
  info.cb = sizeof info;
  std::wstring command = L"\"" + std::wstring(program) + L"\"";
  return CreateProcessW(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &info, &started);
}

// The program's status once it has ended; 2 when it has none.
inline int ended(const PROCESS_INFORMATION& started) {
  WaitForSingleObject(started.hProcess, INFINITE);
  DWORD status = 2;
  GetExitCodeProcess(started.hProcess, &status);
  return static_cast<int>(status);
}

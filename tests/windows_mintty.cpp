// Runs a program with its standard input and output on two named pipes
// named as mintty's (Git Bash's, MSYS2's, Cygwin's) pseudo-terminal is,
// \\.\pipe\msys-...-pty0-from-master and -to-master: what comes on this
// process's standard input goes to the program, what the program writes
// comes out on this one's; standard error is shared. Ends with the
// program's status.
//   windows_mintty.exe PROGRAM
#include <windows.h>

#include <string>

namespace {

// The pipes' names, for pseudo-terminal number n.
std::wstring pipe_name(const wchar_t* end, DWORD n) {
  return L"\\\\.\\pipe\\msys-1888ae32e00d56aa-pty" + std::to_wstring(n) + end;
}

// Bytes from one handle to the other until the first one ends.
void copy(HANDLE from, HANDLE to) {
  char buf[4096];
  DWORD n, written;
  while (ReadFile(from, buf, sizeof buf, &n, nullptr) && n > 0)
    if (!WriteFile(to, buf, n, &written, nullptr)) break;
}

struct Feed {
  HANDLE pipe, program;
};

// mintty's pipe stays open while the program runs, and wine's pipe that
// has ended has no name: the keys had better end the program, or it finds
// the end of its input 10 seconds after them.
DWORD WINAPI feed(void* arg) {
  const Feed* f = static_cast<const Feed*>(arg);
  copy(GetStdHandle(STD_INPUT_HANDLE), f->pipe);
  WaitForSingleObject(f->program, 10000);
  CloseHandle(f->pipe);
  return 0;
}

// The program's end of a pipe, which it inherits.
HANDLE program_end(const std::wstring& name, DWORD access) {
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  return CreateFileW(name.c_str(), access, 0, &inherited, OPEN_EXISTING, 0, nullptr);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  // a number of this run's own, as each mintty window has its own
  const std::wstring to_program = pipe_name(L"-from-master", GetCurrentProcessId());
  const std::wstring from_program = pipe_name(L"-to-master", GetCurrentProcessId());
  HANDLE in = CreateNamedPipeW(to_program.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 4096, 4096, 0, nullptr);
  HANDLE out = CreateNamedPipeW(from_program.c_str(), PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE, 1, 4096, 4096, 0, nullptr);
  if (in == INVALID_HANDLE_VALUE || out == INVALID_HANDLE_VALUE) return 2;
  HANDLE error;
  DuplicateHandle(GetCurrentProcess(), GetStdHandle(STD_ERROR_HANDLE), GetCurrentProcess(), &error, 0, TRUE,
                  DUPLICATE_SAME_ACCESS);
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = program_end(to_program, GENERIC_READ);
  start.hStdOutput = program_end(from_program, GENERIC_WRITE);
  start.hStdError = error;
  PROCESS_INFORMATION program;
  std::wstring command = L"\"" + std::wstring(argv[1]) + L"\"";
  if (!CreateProcessW(argv[1], command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &program))
    return 2;
  CloseHandle(start.hStdInput);
  CloseHandle(start.hStdOutput);
  Feed f{in, program.hProcess};
  CloseHandle(CreateThread(nullptr, 0, feed, &f, 0, nullptr));
  copy(out, GetStdHandle(STD_OUTPUT_HANDLE));  // until the program's output ends with it
  WaitForSingleObject(program.hProcess, INFINITE);
  DWORD status = 2;
  GetExitCodeProcess(program.hProcess, &status);
  return static_cast<int>(status);
}

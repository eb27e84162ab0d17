// Runs a program on this console as a shell does, after leaving the console
// as a shell may: input mode 0x87 and output mode 0x7 (virtual terminal
// processing on), colours with reverse video (0x401e), a cursor half a cell
// high, and a buffer taller than its window with more rows of output than
// the window holds, in those colours, the last a prompt with no line end.
// Then writes the console as it was before the program to the file named
// first and as it is after to the second, in the same lines: the modes, the
// colours, the cursor, and each row of that output with its colours. Ends
// with the program's status.
//   windows_given_back.exe BEFORE AFTER PROGRAM
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "windows_start.h"

namespace {

constexpr DWORD input_mode = 0x87, output_mode = 0x7;
constexpr WORD colours = 0x401e;
constexpr SHORT buffer_rows = 300, shell_rows = 30;

// The console's state, and rows 0 to last of its buffer: their text without
// the blanks after it, then their attributes as runs (count*attribute).
std::string state(HANDLE in, HANDLE out, SHORT last) {
  char line[128];
  std::string text;
  DWORD in_mode = 0, out_mode = 0;
  GetConsoleMode(in, &in_mode);
  GetConsoleMode(out, &out_mode);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(out, &info);
  CONSOLE_CURSOR_INFO cursor{};
  GetConsoleCursorInfo(out, &cursor);
  std::snprintf(line, sizeof line, "input mode %#lx\noutput mode %#lx\nattributes %#x\ncursor size %lu visible %d\n",
                in_mode, out_mode, info.wAttributes, cursor.dwSize, cursor.bVisible);
  text += line;
  const DWORD width = static_cast<DWORD>(info.dwSize.X);
  for (SHORT y = 0; y <= last; ++y) {
    std::wstring chars(width, L' ');
    std::vector<WORD> attributes(width);
    DWORD read;
    ReadConsoleOutputCharacterW(out, chars.data(), width, COORD{0, y}, &read);
    ReadConsoleOutputAttribute(out, attributes.data(), width, COORD{0, y}, &read);
    chars.erase(chars.find_last_not_of(L' ') + 1);
    std::snprintf(line, sizeof line, "row %d \"%ls\"", y, chars.c_str());
    text += line;
    for (std::size_t x = 0, run; x < attributes.size(); x = run) {
      for (run = x + 1; run < attributes.size() && attributes[run] == attributes[x];) ++run;
      std::snprintf(line, sizeof line, " %zu*%#x", run - x, attributes[x]);
      text += line;
    }
    text += '\n';
  }
  return text;
}

bool save(const wchar_t* path, const std::string& text) {
  FILE* f = _wfopen(path, L"wb");
  if (!f) return false;
  bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && written;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) return 2;
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE), out = GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(out, &info) || !SetConsoleScreenBufferSize(out, COORD{info.dwSize.X, buffer_rows}))
    return 2;
  CONSOLE_CURSOR_INFO cursor{50, TRUE};
  if (!SetConsoleMode(in, input_mode) || !SetConsoleMode(out, output_mode) || !SetConsoleTextAttribute(out, colours) ||
      !SetConsoleCursorInfo(out, &cursor))
    return 2;
  std::wstring shell;
  for (int i = 1; i <= shell_rows; ++i) shell += L"linha do shell " + std::to_wstring(i) + L"\r\n";
  shell += L"Z:\\>";
  DWORD written;
  WriteConsoleW(out, shell.data(), static_cast<DWORD>(shell.size()), &written, nullptr);
  GetConsoleScreenBufferInfo(out, &info);
  const SHORT last = info.dwCursorPosition.Y;
  if (!save(argv[1], state(in, out, last))) return 2;

  PROCESS_INFORMATION program;
  if (!start(argv[3], program)) return 2;
  const int status = ended(program);
  if (!save(argv[2], state(in, out, last))) return 2;
  return status;
}

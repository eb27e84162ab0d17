// Runs a program on this console, as a shell does, and changes the size of
// the console's window, not of its buffer, whenever asked: each time the
// file named first holds "COLUMNS ROWS", the window takes that size from
// the buffer's top left and the file goes. That is the change the classic
// console sends no event for, and wine's console, which follows no
// terminal's size, can make. Ends with the program's status.
//   windows_resize.exe REQUEST_FILE PROGRAM
#include <windows.h>

#include <cstdio>

#include "windows_start.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  PROCESS_INFORMATION program;
  if (!start(argv[2], program)) return 2;
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  while (WaitForSingleObject(program.hProcess, 50) == WAIT_TIMEOUT) {
    FILE* request = _wfopen(argv[1], L"r");
    if (!request) continue;
    int columns = 0, rows = 0;
    bool asked = std::fscanf(request, "%d %d", &columns, &rows) == 2;
    std::fclose(request);
    if (!asked) continue;
    _wremove(argv[1]);
    SMALL_RECT window{0, 0, static_cast<SHORT>(columns - 1), static_cast<SHORT>(rows - 1)};
    if (!SetConsoleWindowInfo(out, TRUE, &window)) std::fprintf(stderr, "no window of %d by %d\n", columns, rows);
  }
  return ended(program);
}

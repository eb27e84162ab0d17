// The least an ncursesw program does: start, draw one line, wait for a key,
// end. The benchmark's floor for start-up time and memory.
#include <curses.h>

#include <clocale>

int main() {
  std::setlocale(LC_CTYPE, "");
  initscr();
  raw();
  noecho();
  mvaddstr(0, 0, "floor ready");
  refresh();
  getch();
  endwin();
  return 0;
}

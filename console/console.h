// The five console operations the program's screens use, with C's names and
// the console's rules, plus the session around them. The console's core
// (this folder) is the screen model and these operations; it knows its
// front ends only through the interface it owns, console/frontend.h, which
// the adapters in console/front/ implement.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "console/frontend.h"
#include "console/screen.h"

namespace console {

void clrscr();
void gotoxy(int column, int row);
// The cursor's column and its row on view, as gotoxy counts them.
int wherex();
int wherey();
// One key, not echoed: Latin-1 codes above 127 come back less 256.
int getch();
// C's formatting of %d, %c, %s, %f and %e, with flags, width and precision
// (console/format.h); a floating value that prints as all zeros has no
// minus sign.
int printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The longest line the line editor takes; each further key rings the bell.
constexpr int line_max = 1024;
constexpr int eof = -1;

// A place scanf stores into: "%d" a 16-bit integer, "%f" a float, "%s" a
// character array whose size bounds the word stored.
struct Target {
  enum Kind { integer, real, text };
  Target(short* v) : kind(integer), place(v) {}
  Target(float* v) : kind(real), place(v) {}
  template <std::size_t N>
  Target(char (&s)[N]) : kind(text), place(s), size(N) {}
  Kind kind;
  void* place;
  std::size_t size = 0;
};
int scan(const char* format, const Target* targets, std::size_t count);

// C's scanf over the console's line editor for "%d", "%f" and "%s" (an
// optional width, white space and literal characters as in C), except that
// "%f" takes a decimal comma as it takes the point, as Portuguese writes
// numbers. Returns the number of values stored, or eof when the input ended
// before the first.
template <class... T>
int scanf(const char* format, T&&... targets) {
  const Target list[] = {Target(targets)...};
  return scan(format, list, sizeof...(T));
}

// Drops what is left of the line scanf is reading, after a bad number.
void discard_line();
// While it lives, the screen can be put back as it stood when it began,
// keeping the bells rung since: a refused entry is taken back whole.
class Mark {
 public:
  Mark();
  ~Mark();
  Mark(const Mark&) = delete;
  Mark& operator=(const Mark&) = delete;
  void put_back();
};
// Whether the last conversion stopped at the end of a word (white space or
// nothing left), so that "1.5" read as an integer can be told from "1".
bool at_word_end();

// Ends the program from inside a wait: the menus unwind to run(), which
// returns the status.
struct Exit {
  int status;
};

// The title after the end: the console's own, with these around it.
constexpr std::string_view inactive_before = "(Inactive ", inactive_after = ")";
std::string inactive_title(std::string_view title);

// Runs program on the console shown by front, titled title, and returns its
// result, or 255 when the console ended it.
int run(Frontend& front, std::string title, const std::function<int()>& program);
// The screen as it stands, for tests.
const Screen& screen();

}  // namespace console

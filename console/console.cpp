// The console of the process: its session and the operations on the screen.
#include "console/console.h"

#include <cstdarg>
#include <memory>

#include "console/format.h"
#include "console/keys.h"
#include "console/session.h"

namespace console {

namespace {
// The one console of the process, shared by every screen, as the terminal is.
std::unique_ptr<Session> current;
}  // namespace

// Usable only while run() is under way, which creates the session before the program starts and
// destroys it at the end.
Session& session() { return *current; }

int next_key() {
  Session& s = session();
  int key = s.front->read_key(s.screen);
  // The end of input and the two interrupt keys leave as an exception, so no caller sees them as
  // keys; run() turns it into the status.
  if (key == key_closed || key == keys::ctrl_c || key == keys::ctrl_backslash) throw Exit{255};
  return key;
}

void clrscr() {
  Session& s = session();
  // The front end is told first, while the screen still holds what is about to be erased.
  s.front->clearing(s.screen);
  s.screen.clear();
}

void gotoxy(int column, int row) { session().screen.gotoxy(column, row); }

int getch() {
  int key = next_key();
  // Code 233 comes back as -23, for example.
  return key > 127 ? key - 256 : key;
}

int printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  Formatted text;
  format_into(text, format, args);
  va_end(args);
  session().screen.write(text.view());
  return static_cast<int>(text.view().size());
}

const Screen& screen() { return session().screen; }

Mark::Mark() { session().screen.mark(); }
Mark::~Mark() { session().screen.unmark(); }
void Mark::put_back() { session().screen.back_to_mark(); }

int run(Frontend& front, std::string title, const std::function<int()>& program) {
  current = std::make_unique<Session>();
  current->front = &front;
  current->screen.title = title;
  int status;
  try {
    status = program();
  } catch (const Exit& e) {
    status = e.status;
  }
  current->screen.title = "(Inactive " + title + ")";
  // The session must outlive this call, which still takes its screen, with the new title already
  // set.
  front.finish(current->screen);
  current.reset();
  return status;
}

}  // namespace console

// The console of the process: its session and the operations on the screen.
#include "console/console.h"

#include <cstdarg>
#include <cstring>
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

namespace {

// What the window shows now, moved by moved: the bell when it rang since
// the last picture, the title when it changed.
Picture picture(Session& s, Moved moved) {
  Picture p;
  p.window = window(s.screen, moved, s.rows, s.cols);
  p.frame = frame(s.screen, p.window);
  p.ring = s.screen.bells > s.bells_shown;
  s.bells_shown = s.screen.bells;
  if (s.screen.title != s.title_shown) {
    s.title_shown = s.screen.title;
    p.title = &s.title_shown;
  }
  p.screen = &s.screen;
  return p;
}

void show(Session& s, Moved moved) { s.front->present(picture(s, moved)); }

// Waits for an event that is no key that moves the view, showing the
// screen before the wait and after each move or resize: the keys that move
// the view move it from where the program left it.
Event wait(Session& s) {
  Moved view;
  bool shown = false;
  for (;;) {
    Event e = s.front->next(shown);
    switch (e.kind) {
      case Event::none:
        break;
      case Event::scroll: {
        const Moved was = view;
        view = moved(s.screen, view, e.scroll_key, s.rows, s.cols);
        if (view == was && shown) continue;  // nothing new to show
        break;
      }
      case Event::resize:
        // the moves count in the window's rows and columns, which changed
        s.rows = e.rows;
        s.cols = e.cols;
        view = {};
        break;
      case Event::key:
      case Event::closed:
        return e;
    }
    show(s, view);
    shown = true;
  }
}

}  // namespace

int next_key() {
  Session& s = session();
  Event e = wait(s);
  if (e.kind == Event::closed || e.code == keys::ctrl_c || e.code == keys::ctrl_backslash) throw Exit{255};
  return e.code;
}

void clrscr() {
  Session& s = session();
  // The front end is told first, while the screen still holds what is about to be erased.
  s.front->clearing(s.screen);
  s.screen.clear();
}

void gotoxy(int column, int row) { session().screen.gotoxy(column, row); }
int wherex() { return session().screen.cursor_column(); }
int wherey() { return session().screen.cursor_row(); }

int getch() {
  int key = next_key();
  // Code 233 comes back as -23, for example.
  return key > 127 ? key - 256 : key;
}

int printf(const char* format, ...) {
  // Text with no conversion, and one string alone, as most screens are
  // written, go to the screen as they are.
  const char* percent = std::strchr(format, '%');
  if (!percent) {
    std::string_view text(format);
    session().screen.write(text);
    return static_cast<int>(text.size());
  }
  va_list args;
  va_start(args, format);
  if (percent == format && format[1] == 's' && format[2] == '\0') {
    std::string_view text(va_arg(args, const char*));
    va_end(args);
    session().screen.write(text);
    return static_cast<int>(text.size());
  }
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

std::string inactive_title(std::string_view title) {
  std::string t(inactive_before);
  t += title;
  t += inactive_after;
  return t;
}

int run(Frontend& front, std::string title, const std::function<int()>& program) {
  current = std::make_unique<Session>();
  Session& s = *current;
  s.front = &front;
  s.screen.title = title;
  int status;
  try {
    status = program();
  } catch (const Exit& e) {
    status = e.status;
  }
  s.screen.title = inactive_title(title);
  front.finish(picture(s, {}), status);
  // a window of its own keeps the last screen, and its scroll-back, until closed
  while (front.lingers() && wait(s).kind != Event::closed) {}
  current.reset();
  return status;
}

}  // namespace console

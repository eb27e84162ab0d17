// The interface every front end implements. A front end turns what its
// platform gives (bytes, a console's events, a page's keys) into events,
// and shows the pictures the console gives it; what a picture holds (the
// part of the screen in the window, the scroll-back, the bell, the title)
// the console decides, in one loop for every front end (console.cpp).
#pragma once

#include <string>

#include "console/frame.h"
#include "console/screen.h"
#include "console/window.h"

namespace console {

// What comes in: a typed key, a key that moves the view, the window's new
// size (or its contents lost, after a stop: it is drawn again whole), or
// the end of the console (the input closed, the terminal hung up, the
// window closed, the program told to stop).
struct Event {
  enum Kind { none, key, scroll, resize, closed } kind = none;
  int code = 0;                           // key: a Latin-1 code from 0 to 255 (console/keys.h)
  ScrollKey scroll_key = ScrollKey::line_up;  // scroll
  int rows = 0, cols = 0;                 // resize: the window's rows and columns
};

// What a front end is given to show: the window's part of the screen, its
// cells, whether the bell rang since the last picture, the title when it
// changed, and the screen itself, for what a front end tells beyond its
// window (a screen reader's text, the rows left in view at the end).
struct Picture {
  Window window{};
  Frame frame;
  bool ring = false;
  const std::string* title = nullptr;  // the new title, or nullptr
  const Screen* screen = nullptr;
};

class Frontend {
 public:
  virtual ~Frontend() = default;
  // The next event. With wait false, none when no event is there yet: the
  // console then shows the screen and asks again, waiting. A window of
  // another size than the view's says so with a resize before its first key.
  virtual Event next(bool wait) = 0;
  // Shows a picture: before the console waits, and after a scroll or a resize.
  virtual void present(const Picture&) {}
  // The screen is about to be cleared.
  virtual void clearing(const Screen&) {}
  // The program ended with status: last is the last picture, titled as
  // the console is after the end.
  virtual void finish(const Picture& /*last*/, int /*status*/) {}
  // Whether the last screen stays, scrolled and drawn again, until the
  // console is closed (next gives closed): a window of its own does.
  virtual bool lingers() const { return false; }
};

}  // namespace console

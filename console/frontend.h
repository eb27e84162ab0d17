// The interface every front end implements: wait for keys while showing the
// screen, and see the screen before each clear and at the end.
#pragma once

#include "console/screen.h"

namespace console {

// read_key's answer when the console is gone: the input closed, the terminal
// hung up or the program was told to stop.
constexpr int key_closed = -1;

class Frontend {
 public:
  virtual ~Frontend() = default;
  // Shows the screen and waits for one key: a Latin-1 code from 0 to 255
  // (see console/keys.h), or key_closed.
  virtual int read_key(const Screen& screen) = 0;
  // The screen is about to be cleared.
  virtual void clearing(const Screen&) {}
  // The program ends; the screen is the last one.
  virtual void finish(const Screen&) {}
};

}  // namespace console

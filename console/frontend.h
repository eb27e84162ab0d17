// What a front end does for the console: wait for keys while showing the
// screen, and see the screen before each clear and at the end.
#pragma once

#include <string>
#include <vector>

#include "console/screen.h"

namespace console {

// read_key's answer when the console is gone: the input closed, the terminal
// hung up or the program was told to stop.
constexpr int key_closed = -1;

class Frontend {
 public:
  virtual ~Frontend() = default;
  // Shows the screen and waits for one key: a Latin-1 code from 0 to 255
  // (Enter 13, ESC 27, Backspace 8, Ctrl+C 3, Ctrl+\ 28), or key_closed.
  virtual int read_key(const Screen& screen) = 0;
  // The screen is about to be cleared.
  virtual void clearing(const Screen&) {}
  // The program ends; the screen is the last one.
  virtual void finish(const Screen&) {}
};

// Keys from a script, for tests; the end of the script closes the console.
class Memory : public Frontend {
 public:
  explicit Memory(std::string keys, bool record = true) : keys_(std::move(keys)), record_(record) {}
  int read_key(const Screen& screen) override;
  void clearing(const Screen& screen) override;
  void finish(const Screen& screen) override;

  // The screen at each wait for a key, before each clear, and at the end.
  std::vector<Screen> waits, pages;
  Screen last;
  std::size_t keys_read() const { return next_; }

 private:
  std::string keys_;
  std::size_t next_ = 0;
  bool record_;
};

}  // namespace console

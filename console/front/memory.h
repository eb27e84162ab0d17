// The in-memory front end, for tests and the fuzzer: keys from a script,
// the screens kept.
#pragma once

#include <string>
#include <vector>

#include "console/frontend.h"

namespace console {

// The end of the script closes the console.
class Memory : public Frontend {
 public:
  explicit Memory(std::string keys, bool keep_screens = true)
      : keys_(std::move(keys)), keep_screens_(keep_screens) {}
  // A script of events, for what only other front ends type: keys that
  // move the view, resizes. Every picture is kept.
  explicit Memory(std::vector<Event> events) : events_(std::move(events)), keep_screens_(true) {}
  Event next(bool wait) override;
  void present(const Picture& picture) override;
  void clearing(const Screen& screen) override;
  void finish(const Picture& last, int status) override;

  // The screen at each wait for a key and before each clear, when kept;
  // the last screen always.
  std::vector<Screen> waits, pages;
  Screen last;
  // Every picture shown, with its title, when the screens are kept.
  struct Shown {
    Window window;
    Frame frame;
    bool ring;
    std::string title;  // empty when it did not change
  };
  std::vector<Shown> pictures;
  std::size_t keys_read() const { return next_; }
  // Whether the console asked for more than the script held: the program
  // did not end by itself.
  bool ran_out() const { return ran_out_; }

 private:
  std::string keys_;
  std::vector<Event> events_;
  std::size_t next_ = 0;
  bool keep_screens_;
  bool ran_out_ = false;
};

}  // namespace console

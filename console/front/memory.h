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
  int read_key(const Screen& screen) override;
  void clearing(const Screen& screen) override;
  void finish(const Screen& screen) override;

  // The screen at each wait for a key and before each clear, when kept;
  // the last screen always.
  std::vector<Screen> waits, pages;
  Screen last;
  std::size_t keys_read() const { return next_; }

 private:
  std::string keys_;
  std::size_t next_ = 0;
  bool keep_screens_;
};

}  // namespace console

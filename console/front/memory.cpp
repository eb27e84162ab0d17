// The in-memory front end.
#include "console/front/memory.h"

namespace console {

// A kept screen goes into waits before the script is checked, so the read that returns key_closed
// leaves one too.
int Memory::read_key(const Screen& screen) {
  if (keep_screens_) waits.push_back(screen);
  if (next_ == keys_.size()) return key_closed;
  return static_cast<unsigned char>(keys_[next_++]);
}

void Memory::clearing(const Screen& screen) {
  if (keep_screens_) pages.push_back(screen);
}

void Memory::finish(const Screen& screen) { last = screen; }

}  // namespace console

/*
 * Answers key reads from stored keys, in order, and while recording copies the screen at each wait
 * and each clear.
 */
#include "console/frontend.h"

namespace console {

int Memory::read_key(const Screen& screen) {
  if (record_) waits.push_back(screen);
  if (next_ == keys_.size()) return key_closed;
  return static_cast<unsigned char>(keys_[next_++]);
}

void Memory::clearing(const Screen& screen) {
  if (record_) pages.push_back(screen);
}

void Memory::finish(const Screen& screen) { last = screen; }

}  // namespace console

// The in-memory front end.
#include "console/front/memory.h"

namespace console {

Event Memory::next(bool wait) {
  // kept screens are those the program waited on: the console shows one first
  if (keep_screens_ && !wait) return {};
  const std::size_t size = events_.empty() ? keys_.size() : events_.size();
  if (next_ == size) {
    ran_out_ = true;
    return {Event::closed};
  }
  if (!events_.empty()) return events_[next_++];
  return {Event::key, static_cast<unsigned char>(keys_[next_++])};
}

void Memory::present(const Picture& p) {
  if (!keep_screens_) return;
  waits.push_back(*p.screen);
  pictures.push_back({p.window, p.frame, p.ring, p.title ? *p.title : std::string()});
}

void Memory::clearing(const Screen& screen) {
  if (keep_screens_) pages.push_back(screen);
}

void Memory::finish(const Picture& p, int) { last = *p.screen; }

}  // namespace console

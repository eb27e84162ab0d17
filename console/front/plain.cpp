// The plain front end: bytes in, pages out.
#include "console/front/plain.h"

#include <unistd.h>

#include <cerrno>

#include "console/keys.h"

namespace console {

int Plain::read_key(const Screen&) {
  for (;;) {
    if (next_ == have_) {
      if (!signals_.wait(in_) && signals_.caught()) return key_closed;
      ssize_t n;
      do n = ::read(in_, buf_, sizeof buf_);
      while (n < 0 && errno == EINTR);
      if (n <= 0) return key_closed;
      have_ = static_cast<int>(n);
      next_ = 0;
    }
    unsigned char byte = buf_[next_++];
    bool was_cr = after_cr_;
    after_cr_ = byte == '\r';
    if (byte == '\n' && was_cr) continue;  // CR LF is one Enter
    int key = decoder_.feed(byte);
    if (key == '\n') key = keys::enter;
    if (key == keys::del) key = keys::backspace;  // as at a terminal
    if (key >= 0) return key;
  }
}

void Plain::page(const Screen& screen) {
  int last = screen.last_used_row();
  if (last < 0) return;
  std::string text;
  for (int r = 0; r <= last; ++r) text += to_locale(screen.buffer_row(r)) + '\n';
  text += "\f\n";
  std::fwrite(text.data(), 1, text.size(), out_);
  std::fflush(out_);
}

}  // namespace console

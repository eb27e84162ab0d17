// The plain front end: bytes in, pages out.
#include "console/front/plain.h"

#include <unistd.h>

#include <cerrno>

#include "console/keys.h"

namespace console {

int Plain::read_key(const Screen&) {
  if (write_error_) return key_closed;
  for (;;) {
    if (next_ == have_) {
      if (signals_.wait(in_) < 0 && signals_.caught()) return key_closed;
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

// The rows through the last used one, each without its trailing blanks,
// straight from the cells in the output's character set, in one write.
void Plain::page(const Screen& screen) {
  int last = screen.last_used_row();
  if (last < 0 || write_error_) return;
  page_.clear();
  for (int r = 0; r <= last; ++r) {
    const unsigned char* row = screen.row_cells(r);
    int n = Screen::cols;
    while (n > 0 && row[n - 1] == ' ') --n;
    append_in_locale(page_, row, static_cast<std::size_t>(n));
    page_ += '\n';
  }
  page_ += "\f\n";
  for (std::size_t done = 0; done < page_.size();) {
    ssize_t n = ::write(out_, page_.data() + done, page_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      write_error_ = n < 0 ? errno : EIO;
      return;
    }
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace console

// The plain front end: bytes in, pages out.
#include "console/front/plain.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "console/console.h"
#include "console/front/error_reason.h"
#include "console/front/write_all.h"
#include "console/keys.h"
#include "text/latin1.h"

namespace console {

using namespace text::literals;

Event Plain::next(bool) {
  if (write_error_) return {Event::closed};
  for (;;) {
    if (int key = decoder_.next(); key >= 0) {
      bool was_cr = after_cr_;
      after_cr_ = key == '\r';
      if (key == '\n' && was_cr) continue;  // CR LF is one Enter
      return {Event::key, keys::of_char(key)};
    }
    if (input_ended_) return {Event::closed};
    if (next_ == have_) {
      // the pages so far go out before the program waits for keys
      flush();
      if (write_error_) return {Event::closed};
      int n = io_->read(buf_, sizeof buf_);
      if (n <= 0) {
        if (!opened_) opening(-1);
        if (n < 0) return {Event::closed};
        // a character cut at the end gives what a cut one gives
        input_ended_ = true;
        decoder_.cut();
        continue;
      }
      have_ = n;
      next_ = 0;
    }
    unsigned char byte = buf_[next_++];
    if (opened_) {
      decoder_.feed(byte);
    } else {
      opening(byte);
    }
  }
}

// A file of keys that opens with a byte order mark, as Windows' editors and
// PowerShell write them: UTF-16 in either order is read as UTF-16, and
// UTF-8's mark, in UTF-8, is no key. byte: the next byte, or -1 at the end.
void Plain::opening(int byte) {
  static constexpr unsigned char le[] = {0xFF, 0xFE}, be[] = {0xFE, 0xFF}, utf8[] = {0xEF, 0xBB, 0xBF};
  if (byte >= 0) opening_[opening_count_++] = static_cast<unsigned char>(byte);
  const auto is = [&](const unsigned char* mark, int length, bool whole) {
    return (whole ? opening_count_ == length : opening_count_ < length) &&
           std::memcmp(opening_, mark, static_cast<std::size_t>(opening_count_)) == 0;
  };
  const bool may_be_utf8 = decoder_.reads_utf8();
  if (is(le, 2, true) || is(be, 2, true)) {
    decoder_.read_utf16(opening_[0] == 0xFE);
  } else if (!(may_be_utf8 && is(utf8, 3, true))) {
    if (byte >= 0 && (is(le, 2, false) || is(be, 2, false) || (may_be_utf8 && is(utf8, 3, false)))) return;
    for (int i = 0; i < opening_count_; ++i) decoder_.feed(opening_[i]);  // no mark: keys as they are
  }
  opened_ = true;
}

// The rows through the last used one, each without its trailing blanks,
// straight from the cells in the output's character set. The pages gather
// while the keys for the next screens are at hand, and go out in one write
// when the program is to wait for keys or ends, or 64 KiB have gathered:
// a script of many items costs a write per 64 KiB, not one per screen.
void Plain::page(const Screen& screen) {
  int last = screen.last_used_row();
  if (last == 0 || write_error_) return;
  // the page in Latin-1 first, then into the character set in one pass
  const std::size_t most = static_cast<std::size_t>(last) * (Screen::cols + 1) + 2;
  if (latin1_.size() < most) latin1_.resize(most);
  unsigned char* text = reinterpret_cast<unsigned char*>(latin1_.data());
  unsigned char* end = text;
  for (int r = 1; r <= last; ++r) {
    const auto n = static_cast<std::size_t>(screen.row_length(r));
    std::memcpy(end, screen.row_cells(r), n);
    end += n;
    *end++ = '\n';
  }
  *end++ = '\f';
  *end++ = '\n';
  const auto length = static_cast<std::size_t>(end - text);
  if (page_.size() < pending_ + length * max_locale_bytes) page_.resize(pending_ + length * max_locale_bytes);
  char* start = page_.data() + pending_;
  pending_ += static_cast<std::size_t>(write_in_locale(start, text, length) - start);
  if (pending_ >= 65536) flush();
}

void Plain::flush() {
  if (pending_ == 0 || write_error_) return;
  // a signal that came while the reader took nothing ends the session, as at a wait
  if (int e = io_->write(page_.data(), pending_); e != EINTR) write_error_ = e;
  pending_ = 0;
}

int unwritten_output(int error) {
  // a reader that went away is no fault to report
  if (error != EPIPE) {
    std::string line =
        to_locale("calculadora: a saída padrão não pôde ser escrita: "_latin1) + error_reason(error) + "\n";
    write_all(2, line.data(), line.size());
  }
  return 1;
}

int run_plain(int input_fd, int output_fd, const std::string& title, const std::function<int()>& program) {
  Plain plain(input_fd, output_fd);
  int status = run(plain, title, program);
  if (int e = plain.write_error()) return unwritten_output(e);
  return status;
}

}  // namespace console

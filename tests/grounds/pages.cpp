// The menus with keys from standard input and each screen written to
// standard output as a page of lines, as the plain front end writes it
// through a pipe: the page's build of the program, in the page's own
// libraries, for node to run beside the other grounds' programs.
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <string>

#include "console/charset.h"
#include "console/console.h"
#include "console/frontend.h"
#include "console/keys.h"
#include "console/screen.h"
#include "menus/menus.h"

namespace {

class Pages : public console::Frontend {
 public:
  int read_key(const console::Screen&) override {
    for (;;) {
      if (int key = decoder_.next(); key >= 0) return console::keys::of_char(key);
      if (next_ == have_) {
        flush();
        ssize_t n = read(0, in_, sizeof in_);
        if (n <= 0) return console::key_closed;
        have_ = static_cast<int>(n);
        next_ = 0;
      }
      decoder_.feed(in_[next_++]);
    }
  }
  void clearing(const console::Screen& screen) override { page(screen); }
  void finish(const console::Screen& screen) override {
    page(screen);
    flush();
  }

 private:
  // The rows through the last used one, each without its trailing blanks.
  void page(const console::Screen& screen) {
    int last = screen.last_used_row();
    if (last == 0) return;
    for (int r = 1; r <= last; ++r) {
      const unsigned char* row = screen.row_cells(r);
      std::size_t n = console::Screen::cols;
      while (n > 0 && row[n - 1] == ' ') --n;
      char text[console::Screen::cols * console::max_locale_bytes];
      out_.append(text, static_cast<std::size_t>(console::write_in_locale(text, row, n) - text));
      out_ += '\n';
    }
    out_ += "\f\n";
    if (out_.size() > (1 << 20)) flush();
  }
  void flush() {
    for (std::size_t done = 0; done < out_.size();) {
      ssize_t n = write(1, out_.data() + done, out_.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    out_.clear();
  }

  console::Decoder decoder_;
  unsigned char in_[65536];
  int have_ = 0, next_ = 0;
  std::string out_;
};

}  // namespace

int main() {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  Pages front;
  return console::run(front, "calculadora", menus::main);
}

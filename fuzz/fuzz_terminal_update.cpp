// The terminal's updates against the model terminal of the tests
// (tests/model_terminal.h), in each character set: the bytes choose the
// terminal's size, its margins and the controls its description gives,
// then pictures one after another, each made from the last as output
// makes them (text over a row's cells, a row to its last column, a row's
// end blanked, the output scrolled up, the cursor moved or hidden, the
// bell, the terminal's contents lost). After each update the model takes
// every byte and shows the picture, with its cursor where the picture has
// it and where the update thinks it stands.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/front/terminal_update.h"
#include "fuzz/locales.h"
#include "tests/model_terminal.h"

namespace {

class Draws {
 public:
  Draws(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return size_ == 0; }
  // The next byte, 0 past the end.
  unsigned next() { return size_ ? (--size_, *data_++) : 0u; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

// A terminal's margins and its controls, as terminfo entries have them:
// each one there or not, in either of the forms that entries give it.
struct Kind {
  model::Kind model;
  console::Controls controls;
};

Kind kind_of(unsigned bits) {
  Kind k;
  k.model.am = bits & 1;
  k.model.xenl = bits & 2;
  console::Controls& c = k.controls;
  if (bits & 4) {
    k.model.dialect = model::Dialect::vt52;
    c.clear = "\033H\033J";
    if (bits & 8) c.el = "\033K";
    if (bits & 16) c.ind = "\n";
    if (bits & 32) c.up = "\033A";
    if (bits & 64) c.down = bits & 128 ? "\033B" : "\n";
  } else {
    c.clear = bits & 256 ? "\033[H\033[2J" : "\033[H\033[J";
    if (bits & 8) c.el = "\033[K";
    if (bits & 16) c.ind = bits & 512 ? "\033[S" : bits & 1024 ? "\033D" : "\n";
    if (bits & 32) c.up = bits & 2048 ? "\033M" : "\033[A";
    if (bits & 64) c.down = bits & 128 ? "\033[B" : "\n";
    if (bits & 4096) {
      c.hide = "\033[?25l";
      c.show = "\033[?25h";
    }
  }
  c.last_cell_scrolls = k.model.last_cell_scrolls();
  return k;
}

// What a cell may hold: ASCII, Latin-1 letters, a C1 control (shown as ?).
unsigned char character(unsigned b) {
  static const unsigned char some[] = {' ', 'a', 'Z', '0', '=', 0xE7, 0xE9, 0xFF, 0x85, 0xA0};
  return b < 0x80 ? static_cast<unsigned char>(0x20 + b % 0x5F) : some[b % sizeof some];
}

struct Picture {
  console::Frame frame;
  console::Cursor cursor;
  bool ring = false;
};

void fail(const std::string& why, const std::string& bytes) {
  std::fprintf(stderr, "%s\nbytes: ", why.c_str());
  for (char c : bytes) {
    const unsigned char b = static_cast<unsigned char>(c);
    std::fprintf(stderr, b < 0x20 || b >= 0x7F ? "\\x%02x" : "%c", b);
  }
  std::fprintf(stderr, "\n");
  __builtin_trap();
}

void run(const std::uint8_t* data, std::size_t size) {
  Draws d(data, size);
  const int rows = 1 + static_cast<int>(d.next() % 30), cols = 1 + static_cast<int>(d.next() % 100);
  const unsigned bits = d.next() | d.next() << 8;
  const Kind kind = kind_of(bits);
  const console::Place place = [&](int y, int x) { return model::place(kind.model.dialect, y, x); };

  model::Terminal terminal(rows, cols, kind.model);
  Picture p;
  p.frame = model::frame_of({}, rows, cols);
  const int frame_rows = p.frame.rows, frame_cols = p.frame.cols;
  console::Frame drawn;  // nothing known of what the terminal shows
  console::TerminalCursor at;
  int rings = 0;
  auto present = [&] {
    const std::string bytes =
        console::terminal_update(drawn, p.frame, p.cursor, p.ring, kind.controls, place, rows, cols, at);
    terminal.write(bytes);
    rings += p.ring;
    if (!terminal.error().empty()) fail(terminal.error(), bytes);
    const std::string differences = model::differences(terminal, p.frame, p.cursor, kind.controls, at, rings);
    if (!differences.empty()) fail(differences, bytes);
    drawn = p.frame;
    p.ring = false;
  };
  while (!d.empty()) {
    const unsigned op = d.next();
    const int y = static_cast<int>(d.next()) % frame_rows;
    auto& cells = p.frame.cells;
    switch (op % 8) {
      case 0: {  // text over some of a row's cells
        const int x = static_cast<int>(d.next()) % frame_cols, n = 1 + static_cast<int>(d.next() % 8);
        for (int i = x; i < x + n && i < frame_cols; ++i) cells[y][i] = character(d.next());
        break;
      }
      case 1: {  // a row to its last column
        const unsigned char c = character(d.next());
        for (int i = static_cast<int>(d.next()) % frame_cols; i < frame_cols; ++i) cells[y][i] = c;
        break;
      }
      case 2:  // a row's end blanked
        for (int i = static_cast<int>(d.next()) % frame_cols; i < frame_cols; ++i) cells[y][i] = ' ';
        break;
      case 3:  // the output scrolled up some rows, blank ones below
        p.frame = console::shifted(p.frame, 1 + y);
        break;
      case 4:
        p.cursor = {true, y, static_cast<int>(d.next()) % frame_cols};
        break;
      case 5:
        p.cursor.shown = false;
        break;
      case 6:
        p.ring = true;
        break;
      default:
        // the terminal taken again (after a stop, or resized to its size):
        // what it shows and where its cursor stands are not known
        if (op & 8) {
          drawn = console::Frame{};
          at.row = at.col = -1;
        }
        present();
    }
  }
  present();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::in_every_locale([&](fuzz::Set) { run(data, size); });
  return 0;
}

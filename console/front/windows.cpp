// The Windows console front end, on the console's wide-character calls: keys
// from the input's events, each screen drawn in one write of cells and drawn
// again when the window changes size, the title, the bell, and the console
// given back to a shell as it was, or kept after a double-click.
#include "console/front/windows.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "console/charset.h"
#include "console/frame.h"
#include "console/front/utf16.h"
#include "console/front/windows_process.h"
#include "console/keys.h"

namespace console {

namespace {

// A character of the console as a Latin-1 code: one above U+00FF has none,
// and comes as '?' rather than be lost.
int latin1_of(wchar_t c) { return c <= 0xFF ? static_cast<int>(c) : '?'; }

// How often a wait looks at the window's size: the classic console sends an
// event when its buffer changes size, none when only the window does.
constexpr DWORD size_check_ms = 200;

// The colour bits of an attribute, without reverse video, underline and grid.
constexpr WORD colour_bits = 0xFF;

// What the window kept after a double-click says on its last row.
constexpr wchar_t ended_note[] = L"O programa terminou. Feche a janela para sair.";

// The console's title, or none where it cannot be read: an empty title
// read is one, and is given back as it was.
std::optional<std::wstring> console_title() {
  std::wstring title(32768, L'\0');
  SetLastError(0);
  DWORD length = GetConsoleTitleW(title.data(), static_cast<DWORD>(title.size()));
  if (length == 0 && GetLastError() != 0) return std::nullopt;
  title.resize(length);
  return title;
}

class Console : public Frontend {
 public:
  Console(HANDLE in, HANDLE out, DWORD input_mode, const CONSOLE_SCREEN_BUFFER_INFO& info)
      : in_(in), out_(out), input_mode_(input_mode), attributes_(info.wAttributes),
        colours_(info.wAttributes & colour_bits), title_before_(console_title()) {
    // A cursor that cannot be read is the console's usual one, and is not
    // given back.
    cursor_known_ = GetConsoleCursorInfo(out_, &cursor_);
    if (!cursor_known_) cursor_ = {25, TRUE};
    // Line feeds and the bell as the console's own controls: a console
    // whose modes cannot be read gets those back at the end too.
    constexpr DWORD output_mode = ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT;
    if (!GetConsoleMode(out_, &output_mode_)) output_mode_ = output_mode;
    DWORD processes[2];
    keeps_window_ = keeps_window(GetConsoleProcessList(processes, 2));
    // Ctrl+C comes as a key, as at a terminal; the user's mouse selection
    // and insert mode stay as they were.
    SetConsoleMode(in_, ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS |
                            (input_mode & (ENABLE_QUICK_EDIT_MODE | ENABLE_INSERT_MODE)));
    SetConsoleMode(out_, output_mode);
    // The shell's colours, without its reverse video or underline.
    SetConsoleTextAttribute(out_, colours_);
    origin_ = make_room(info);
  }

  ~Console() override { restore(); }

  Event next(bool wait) override {
    if (failed_) return {Event::closed};
    if (told_rows_ < 0) return size_event();
    if (repeats_ > 0) {
      --repeats_;
      return repeated_;
    }
    // the console shows the screen before every wait, as the window may
    // have changed while nothing was read
    if (!wait) return {};
    return next_event(ended_ ? closing_event() : stop_event());
  }

  void present(const Picture& picture) override {
    if (!draw(picture)) failed_ = true;
  }

  void finish(const Picture& last, int) override {
    ended_ = true;
    if (!draw(last)) {
      failed_ = true;
      return;
    }
    // The last screen and its title stay, and scroll, until the window goes.
    if (keeps_window_) return;
    // The shell's prompt comes on the row below the last one written.
    const int last_row = last_shown_row(*last.screen, last.window);
    if (last_row + 1 < height_) {
      SetConsoleCursorPosition(out_, COORD{left_, static_cast<SHORT>(origin_ + last_row + 1)});
    } else {
      SetConsoleCursorPosition(out_, COORD{left_, static_cast<SHORT>(origin_ + last_row)});
      write(L"\n");
    }
    restore();
  }

  bool lingers() const override { return keeps_window_ && !failed_; }

 private:
  // Puts the console's modes, colours, cursor and, for a shell, its title
  // back as they were; only the first call does anything.
  void restore() {
    if (restored_) return;
    restored_ = true;
    SetConsoleMode(in_, input_mode_);
    SetConsoleMode(out_, output_mode_);
    SetConsoleTextAttribute(out_, attributes_);
    if (cursor_known_) SetConsoleCursorInfo(out_, &cursor_);
    if (!keeps_window_ && title_before_) SetConsoleTitleW(title_before_->c_str());
  }

  // The next key, key that moves the view, or change of the window's size;
  // closed once until is set or the input fails. After the end, keys are
  // none of the console's: they are passed over.
  Event next_event(HANDLE until) {
    for (INPUT_RECORD record; read_event(until, record);) {
      if (record.EventType == KEY_EVENT) {
        Key key = key_of(record.Event.KeyEvent);
        Event e;
        if (key.kind == Key::character && !ended_) {
          e = {Event::key, key.code};
        } else if (key.kind == Key::scrolling) {
          e.kind = Event::scroll;
          e.scroll_key = key.scroll;
        } else {
          continue;
        }
        repeats_ = key.times - 1;
        repeated_ = e;
        return e;
      }
      if (record.EventType == WINDOW_BUFFER_SIZE_EVENT || resized()) return size_event();
    }
    return {Event::closed};
  }

  // The next input event, or one of no type when the wait has gone on for
  // size_check_ms; false once until_event is set or the input fails.
  bool read_event(HANDLE until_event, INPUT_RECORD& event) {
    const HANDLE waits[] = {until_event, in_};
    event.EventType = 0;
    DWORD read = 0;
    switch (WaitForMultipleObjects(2, waits, FALSE, size_check_ms)) {
      case WAIT_TIMEOUT: return true;
      case WAIT_OBJECT_0 + 1: return ReadConsoleInputW(in_, &event, 1, &read) && read == 1;
      default: return false;
    }
  }

  // The window's rows and columns now.
  bool window_size(int& rows, int& cols) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(out_, &info)) return false;
    rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    cols = info.srWindow.Right - info.srWindow.Left + 1;
    return true;
  }

  // The window's size, for the console: it is the window the screen is shown in.
  Event size_event() {
    Event e{Event::resize};
    if (!window_size(e.rows, e.cols)) return {Event::closed};
    told_rows_ = e.rows;
    told_cols_ = e.cols;
    return e;
  }

  // Whether the window is no longer the size the console was told of.
  bool resized() {
    int rows, cols;
    return window_size(rows, cols) && (rows != told_rows_ || cols != told_cols_);
  }

  // The first buffer row the screen is drawn on: the window moved down to
  // blank rows below what the shell wrote, which stays in the scroll-back.
  SHORT make_room(const CONSOLE_SCREEN_BUFFER_INFO& info) {
    const int height = info.srWindow.Bottom - info.srWindow.Top + 1;
    const int first = info.dwCursorPosition.Y + (info.dwCursorPosition.X > 0 ? 1 : 0);
    if (first <= info.srWindow.Top) return info.srWindow.Top;
    // Line feeds move the window, or scroll the buffer when it is full.
    write(std::wstring(static_cast<std::size_t>(first - info.dwCursorPosition.Y + height - 1), L'\n'));
    CONSOLE_SCREEN_BUFFER_INFO now;
    if (!GetConsoleScreenBufferInfo(out_, &now)) return info.srWindow.Top;
    return static_cast<SHORT>(std::max(0, now.dwCursorPosition.Y - height + 1));
  }

  // The window's cells in one write, the cursor at its place, the bell and
  // the title; false when the console takes none of it. A window that
  // changed size since the picture was made shows it from its top left,
  // until the console, told at the next wait, sends one of its size.
  bool draw(const Picture& picture) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(out_, &info)) return false;
    width_ = info.srWindow.Right - info.srWindow.Left + 1;
    height_ = info.srWindow.Bottom - info.srWindow.Top + 1;
    left_ = info.srWindow.Left;
    origin_ = static_cast<SHORT>(std::clamp<int>(origin_, 0, std::max(0, info.dwSize.Y - height_)));
    const Window& shown = picture.window;
    const Frame& now = picture.frame;

    CHAR_INFO blank;
    blank.Char.UnicodeChar = L' ';
    blank.Attributes = colours_;
    cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), blank);
    // Latin-1 codes are UTF-16 units as they are; a C1 control shows as '?'.
    for (int y = 0; y < std::min(now.rows, height_); ++y)
      for (int x = 0; x < std::min(now.cols, width_); ++x)
        cells_[static_cast<std::size_t>(y * width_ + x)].Char.UnicodeChar = shown_code(now.cells[y][x]);
    // After a double-click the window's last row, when the last screen
    // leaves it blank, says how to leave; the title says the program ended.
    if (ended_ && keeps_window_ && last_shown_row(*picture.screen, shown) < height_ - 1) {
      const std::size_t last = static_cast<std::size_t>(height_ - 1) * static_cast<std::size_t>(width_);
      for (std::size_t x = 0; x < static_cast<std::size_t>(width_) && ended_note[x]; ++x)
        cells_[last + x].Char.UnicodeChar = ended_note[x];
    }
    SMALL_RECT region{left_, origin_, info.srWindow.Right, static_cast<SHORT>(origin_ + height_ - 1)};
    if (info.srWindow.Top != origin_) SetConsoleWindowInfo(out_, TRUE, &region);
    if (!write_cells(region)) return false;

    if (picture.ring) write(L"\a");
    const bool cursor_shown = shown.cursor_shown && shown.cursor_row < height_ && shown.cursor_col < width_;
    CONSOLE_CURSOR_INFO cursor = cursor_;
    cursor.bVisible = cursor_shown;
    SetConsoleCursorInfo(out_, &cursor);
    if (cursor_shown)
      SetConsoleCursorPosition(out_, COORD{static_cast<SHORT>(left_ + shown.cursor_col),
                                           static_cast<SHORT>(origin_ + shown.cursor_row)});
    if (picture.title) SetConsoleTitleW(utf16(*picture.title).c_str());
    return true;
  }

  // The cells into region in one write; a window too large for the
  // console's one write (some 64 KiB on older Windows) goes row by row.
  bool write_cells(SMALL_RECT region) {
    const COORD size{static_cast<SHORT>(width_), static_cast<SHORT>(height_)};
    SMALL_RECT written = region;
    if (WriteConsoleOutputW(out_, cells_.data(), size, COORD{0, 0}, &written)) return true;
    for (SHORT y = 0; y < height_; ++y) {
      written = SMALL_RECT{region.Left, static_cast<SHORT>(region.Top + y), region.Right,
                           static_cast<SHORT>(region.Top + y)};
      if (!WriteConsoleOutputW(out_, cells_.data(), size, COORD{0, y}, &written)) return false;
    }
    return true;
  }

  void write(const std::wstring& text) {
    DWORD written;
    WriteConsoleW(out_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  }

  HANDLE in_, out_;
  DWORD input_mode_, output_mode_;
  WORD attributes_, colours_;  // the buffer's at the start, and what the screen is drawn in
  std::optional<std::wstring> title_before_;
  CONSOLE_CURSOR_INFO cursor_{};
  bool cursor_known_ = false;
  bool keeps_window_ = false, restored_ = false, ended_ = false;
  SHORT origin_ = 0, left_ = 0;
  int width_ = 0, height_ = 0;                // the window's, as last drawn
  int told_rows_ = -1, told_cols_ = -1;      // the window's size as the console was told it
  std::vector<CHAR_INFO> cells_;
  bool failed_ = false;  // the console took no drawing: it is gone
  int repeats_ = 0;      // a held key's further presses
  Event repeated_;
};

}  // namespace

bool keeps_window(DWORD console_processes) { return console_processes == 1; }

Key key_of(const KEY_EVENT_RECORD& event) {
  Key key;
  key.times = std::max<int>(1, event.wRepeatCount);
  wchar_t c = event.uChar.UnicodeChar;
  if (c == 0 && event.bKeyDown && event.wVirtualKeyCode == VK_ESCAPE) c = 27;  // wine's console gives it none
  // An Alt code arrives as Alt is let go.
  const bool typed = event.bKeyDown ? c != 0 : event.wVirtualKeyCode == VK_MENU && c != 0;
  if (typed) {
    // the second half of a UTF-16 pair: the first half already gave the character's '?'
    if (c >= 0xDC00 && c <= 0xDFFF) return key;
    key.kind = Key::character;
    key.code = keys::of_char(latin1_of(c));
    return key;
  }
  // With Alt held, the keypad's digits of an Alt code come as its arrows
  // and page keys when NumLock is off: they move nothing. AltGr, which
  // comes as the right Alt with the left Ctrl, is no Alt.
  const DWORD state = event.dwControlKeyState;
  const bool altgr = (state & RIGHT_ALT_PRESSED) && (state & LEFT_CTRL_PRESSED);
  if (!event.bKeyDown || ((state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) && !altgr)) return key;
  key.kind = Key::scrolling;
  switch (event.wVirtualKeyCode) {
    case VK_UP: key.scroll = ScrollKey::line_up; break;
    case VK_DOWN: key.scroll = ScrollKey::line_down; break;
    case VK_LEFT: key.scroll = ScrollKey::left; break;
    case VK_RIGHT: key.scroll = ScrollKey::right; break;
    case VK_PRIOR: key.scroll = ScrollKey::page_up; break;
    case VK_NEXT: key.scroll = ScrollKey::page_down; break;
    case VK_HOME: key.scroll = ScrollKey::home; break;
    case VK_END: key.scroll = ScrollKey::end; break;
    default: key.kind = Key::none;  // keys without a character give nothing
  }
  return key;
}

std::unique_ptr<Frontend> open_console() {
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE), out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD input_mode;
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleMode(in, &input_mode) || !GetConsoleScreenBufferInfo(out, &info)) return nullptr;
  return std::make_unique<Console>(in, out, input_mode, info);
}

}  // namespace console

// The Windows console front end, on the console's wide-character calls: keys
// from the input's events, each screen drawn in one write of cells, the
// title, the bell and the end.
#include "console/front/windows.h"

#include <algorithm>
#include <vector>

#include "console/charset.h"
#include "console/frame.h"
#include "console/front/windows_process.h"

namespace console {

namespace {

std::wstring wide(const std::string& utf8) {
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

// A character of the console as a Latin-1 code: one above U+00FF has none,
// and comes as '?' rather than be lost.
int latin1_of(wchar_t c) { return c <= 0xFF ? static_cast<int>(c) : '?'; }

class Console : public Frontend {
 public:
  Console(HANDLE in, HANDLE out, DWORD input_mode, const CONSOLE_SCREEN_BUFFER_INFO& info)
      : in_(in), out_(out), input_mode_(input_mode), attributes_(info.wAttributes) {
    GetConsoleCursorInfo(out_, &cursor_);
    DWORD processes[2];
    keeps_window_ = keeps_window(GetConsoleProcessList(processes, 2));
    // Ctrl+C comes as a key, as at a terminal; the user's mouse selection
    // and insert mode stay as they were.
    SetConsoleMode(in_, ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS |
                            (input_mode & (ENABLE_QUICK_EDIT_MODE | ENABLE_INSERT_MODE)));
    origin_ = make_room(info);
  }

  ~Console() override { restore(); }

  int read_key(const Screen& screen) override {
    int offset = 0;
    draw(screen, offset);
    if (repeats_ > 0) {
      --repeats_;
      return repeated_;
    }
    for (INPUT_RECORD event; next_event(stop_event(), event);) {
      if (event.EventType == WINDOW_BUFFER_SIZE_EVENT) draw(screen, offset);
      if (event.EventType != KEY_EVENT) continue;
      Key key = key_of(event.Event.KeyEvent);
      if (key.kind == Key::character) {
        repeats_ = key.times - 1;
        repeated_ = key.code;
        return key.code;
      }
      if (key.kind == Key::scrolling) {
        for (int i = 0; i < key.times; ++i) offset = scrolled(screen, offset, key.scroll, height_);
        draw(screen, offset);
      }
    }
    stop_taken();
    return key_closed;
  }

  void finish(const Screen& screen) override {
    stop_taken();  // no key is read any more
    draw(screen, 0);
    if (keeps_window_) {
      // The last screen and its title stay, and scroll, until the window goes.
      int offset = 0;
      for (INPUT_RECORD event; next_event(closing_event(), event);) {
        Key key = event.EventType == KEY_EVENT ? key_of(event.Event.KeyEvent) : Key{};
        for (int i = 0; key.kind == Key::scrolling && i < key.times; ++i) offset = scrolled(screen, offset, key.scroll, height_);
        if (key.kind == Key::scrolling || event.EventType == WINDOW_BUFFER_SIZE_EVENT) draw(screen, offset);
      }
      return;
    }
    // The shell's prompt comes on the row below the last one written.
    const int last = last_shown_row(screen, shown_);
    if (last + 1 < height_) {
      SetConsoleCursorPosition(out_, COORD{left_, static_cast<SHORT>(origin_ + last + 1)});
    } else {
      SetConsoleCursorPosition(out_, COORD{left_, static_cast<SHORT>(origin_ + last)});
      write(L"\n");
    }
    restore();
  }

 private:
  // Puts the console's modes and cursor back as they were; only the first
  // call does anything.
  void restore() {
    if (restored_) return;
    restored_ = true;
    SetConsoleMode(in_, input_mode_);
    SetConsoleCursorInfo(out_, &cursor_);
  }

  // The next input event, or false once until_event is set or the input fails.
  bool next_event(HANDLE until_event, INPUT_RECORD& event) {
    const HANDLE waits[] = {until_event, in_};
    DWORD read = 0;
    return WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0 + 1 &&
           ReadConsoleInputW(in_, &event, 1, &read) && read == 1;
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
  // the title.
  void draw(const Screen& screen, int offset) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(out_, &info)) return;
    const int width = info.srWindow.Right - info.srWindow.Left + 1;
    height_ = info.srWindow.Bottom - info.srWindow.Top + 1;
    left_ = info.srWindow.Left;
    origin_ = static_cast<SHORT>(std::clamp<int>(origin_, 0, std::max(0, info.dwSize.Y - height_)));
    shown_ = window(screen, offset, height_, width);

    CHAR_INFO blank;
    blank.Char.UnicodeChar = L' ';
    blank.Attributes = attributes_;
    cells_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height_), blank);
    // Latin-1 codes are UTF-16 units as they are; a C1 control shows as '?'.
    const Frame now = frame(screen, shown_);
    for (int y = 0; y < now.rows; ++y)
      for (int x = 0; x < now.cols; ++x)
        cells_[static_cast<std::size_t>(y * width + x)].Char.UnicodeChar = shown_code(now.cells[y][x]);
    SMALL_RECT region{left_, origin_, info.srWindow.Right, static_cast<SHORT>(origin_ + height_ - 1)};
    if (info.srWindow.Top != origin_) SetConsoleWindowInfo(out_, TRUE, &region);
    WriteConsoleOutputW(out_, cells_.data(), COORD{static_cast<SHORT>(width), static_cast<SHORT>(height_)},
                        COORD{0, 0}, &region);

    if (screen.bells > bells_) write(L"\a");
    bells_ = screen.bells;
    CONSOLE_CURSOR_INFO cursor = cursor_;
    cursor.bVisible = shown_.cursor_shown;
    SetConsoleCursorInfo(out_, &cursor);
    if (shown_.cursor_shown)
      SetConsoleCursorPosition(out_, COORD{static_cast<SHORT>(left_ + shown_.cursor_col),
                                           static_cast<SHORT>(origin_ + shown_.cursor_row)});
    if (screen.title != title_) {
      title_ = screen.title;
      SetConsoleTitleW(wide(title_).c_str());
    }
  }

  void write(const std::wstring& text) {
    DWORD written;
    WriteConsoleW(out_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  }

  HANDLE in_, out_;
  DWORD input_mode_;
  WORD attributes_;
  CONSOLE_CURSOR_INFO cursor_{};
  bool keeps_window_ = false, restored_ = false;
  SHORT origin_ = 0, left_ = 0;
  int height_ = 0;
  Window shown_{};  // what the last draw showed
  std::vector<CHAR_INFO> cells_;
  long bells_ = 0;
  std::string title_;
  int repeats_ = 0, repeated_ = 0;  // a held key's further presses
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
    key.code = latin1_of(c);
    return key;
  }
  if (!event.bKeyDown) return key;
  key.kind = Key::scrolling;
  switch (event.wVirtualKeyCode) {
    case VK_UP: key.scroll = ScrollKey::line_up; break;
    case VK_DOWN: key.scroll = ScrollKey::line_down; break;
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

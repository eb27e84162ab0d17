// The Windows console's rules that wine cannot show, as functions: what each
// control event does, when the window outlives the program, how a key event
// becomes a key, which pipes' names are mintty's; and the pipes' UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/charset.h"
#include "console/front/locale.h"
#include "console/front/utf16.h"
#include "console/front/windows.h"
#include "console/front/windows_process.h"

namespace {

using console::Key;
using console::ScrollKey;

TEST(ControlEvents, CtrlCBreakAndTheWindowGoingEndTheProgram) {
  struct Case { DWORD event; bool ends, waits; };
  const Case cases[] = {
      {CTRL_C_EVENT, true, false},
      {CTRL_BREAK_EVENT, true, false},
      // the system ends the process once the handler returns: it waits for the end
      {CTRL_CLOSE_EVENT, true, true},
      {CTRL_LOGOFF_EVENT, true, true},
      {CTRL_SHUTDOWN_EVENT, true, true},
      {7, false, false},
  };
  for (const Case& c : cases) {
    console::ControlAction a = console::control_action(c.event);
    EXPECT_EQ(a.ends, c.ends) << c.event;
    EXPECT_EQ(a.waits, c.waits) << c.event;
  }
}

TEST(KeepsWindow, OnlyWhenTheConsoleIsThisProcessAlone) {
  EXPECT_TRUE(console::keeps_window(1));  // a double-click
  EXPECT_FALSE(console::keeps_window(2));  // cmd or PowerShell shares it
  EXPECT_FALSE(console::keeps_window(3));
  EXPECT_FALSE(console::keeps_window(0));  // the list could not be read
}

KEY_EVENT_RECORD key_event(bool down, WORD virtual_key, wchar_t c, WORD repeat = 1, DWORD state = 0) {
  KEY_EVENT_RECORD e{};
  e.bKeyDown = down;
  e.wVirtualKeyCode = virtual_key;
  e.uChar.UnicodeChar = c;
  e.wRepeatCount = repeat;
  e.dwControlKeyState = state;
  return e;
}
constexpr DWORD alt = LEFT_ALT_PRESSED, altgr = RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED, ctrl = LEFT_CTRL_PRESSED;

struct KeyCase {
  const char* name;
  KEY_EVENT_RECORD event;
  Key::Kind kind;
  int code;  // for a character
  ScrollKey scroll;  // for a move of the view
  int times;
};

TEST(Keys, EventsGiveLatin1KeysMovesOfTheViewOrNothing) {
  const KeyCase cases[] = {
      {"digit", key_event(true, '5', L'5'), Key::character, '5', {}, 1},
      {"let go", key_event(false, 'A', L'a'), Key::none, 0, {}, 1},
      {"accented letter", key_event(true, 0, 0xE9), Key::character, 0xE9, {}, 1},
      {"last latin-1 letter", key_event(true, 0, 0xFF), Key::character, 0xFF, {}, 1},
      {"alt code, on letting go of alt", key_event(false, VK_MENU, 0xE7), Key::character, 0xE7, {}, 1},
      {"alt let go alone", key_event(false, VK_MENU, 0), Key::none, 0, {}, 1},
      {"beyond latin-1", key_event(true, 'E', 0x20AC), Key::character, '?', {}, 1},
      {"first half of a pair", key_event(true, 0, 0xD83D), Key::character, '?', {}, 1},
      {"second half of a pair", key_event(true, 0, 0xDE00), Key::none, 0, {}, 1},
      {"enter", key_event(true, VK_RETURN, 13), Key::character, 13, {}, 1},
      {"esc", key_event(true, VK_ESCAPE, 27), Key::character, 27, {}, 1},
      {"esc without its character", key_event(true, VK_ESCAPE, 0), Key::character, 27, {}, 1},
      {"backspace", key_event(true, VK_BACK, 8), Key::character, 8, {}, 1},
      {"ctrl+c", key_event(true, 'C', 3), Key::character, 3, {}, 1},
      {"held down", key_event(true, 'X', L'x', 3), Key::character, 'x', {}, 3},
      {"up", key_event(true, VK_UP, 0), Key::scrolling, 0, ScrollKey::line_up, 1},
      {"down held", key_event(true, VK_DOWN, 0, 2), Key::scrolling, 0, ScrollKey::line_down, 2},
      {"page up", key_event(true, VK_PRIOR, 0), Key::scrolling, 0, ScrollKey::page_up, 1},
      {"page down", key_event(true, VK_NEXT, 0), Key::scrolling, 0, ScrollKey::page_down, 1},
      {"home", key_event(true, VK_HOME, 0), Key::scrolling, 0, ScrollKey::home, 1},
      {"end", key_event(true, VK_END, 0), Key::scrolling, 0, ScrollKey::end, 1},
      {"up let go", key_event(false, VK_UP, 0), Key::none, 0, {}, 1},
      {"f1", key_event(true, VK_F1, 0), Key::none, 0, {}, 1},
      {"shift", key_event(true, VK_SHIFT, 0), Key::none, 0, {}, 1},
      // the keys a terminal and a pipe take as Enter and Backspace
      {"ctrl+enter", key_event(true, VK_RETURN, L'\n', 1, ctrl), Key::character, 13, {}, 1},
      {"ctrl+backspace", key_event(true, VK_BACK, 0x7F, 1, ctrl), Key::character, 8, {}, 1},
      // Alt+0231 with NumLock off: the keypad's Insert, Page Down, Down,
      // End, then the letter as Alt is let go
      {"alt code's 0 on the keypad", key_event(true, VK_INSERT, 0, 1, alt), Key::none, 0, {}, 1},
      {"alt code's 2 on the keypad", key_event(true, VK_DOWN, 0, 1, alt), Key::none, 0, {}, 1},
      {"alt code's 3 on the keypad", key_event(true, VK_NEXT, 0, 1, alt), Key::none, 0, {}, 1},
      {"alt code's 1 on the keypad", key_event(true, VK_END, 0, 1, alt), Key::none, 0, {}, 1},
      {"alt code's 7 on the keypad", key_event(true, VK_HOME, 0, 1, alt | NUMLOCK_ON), Key::none, 0, {}, 1},
      {"alt code's letter", key_event(false, VK_MENU, 0xE7, 1, 0), Key::character, 0xE7, {}, 1},
      {"alt with the right alt key", key_event(true, VK_PRIOR, 0, 1, RIGHT_ALT_PRESSED), Key::none, 0, {}, 1},
      {"alt+letter types it", key_event(true, 'A', L'a', 1, alt), Key::character, 'a', {}, 1},
      // AltGr is the right Alt with the left Ctrl: its letters are typed and
      // the scroll keys scroll
      {"altgr letter", key_event(true, 'E', 0xE9, 1, altgr), Key::character, 0xE9, {}, 1},
      {"altgr with up", key_event(true, VK_UP, 0, 1, altgr | ENHANCED_KEY), Key::scrolling, 0, ScrollKey::line_up, 1},
      // the arrows and page keys of their own block come marked enhanced,
      // the keypad's without NumLock do not: both scroll
      {"enhanced page up", key_event(true, VK_PRIOR, 0, 1, ENHANCED_KEY), Key::scrolling, 0, ScrollKey::page_up, 1},
      {"keypad's down", key_event(true, VK_DOWN, 0, 1, 0), Key::scrolling, 0, ScrollKey::line_down, 1},
      {"ctrl+end", key_event(true, VK_END, 0, 1, ctrl | ENHANCED_KEY), Key::scrolling, 0, ScrollKey::end, 1},
      {"keypad's enter", key_event(true, VK_RETURN, 13, 1, ENHANCED_KEY), Key::character, 13, {}, 1},
      {"shift with up", key_event(true, VK_UP, 0, 1, SHIFT_PRESSED | ENHANCED_KEY), Key::scrolling, 0, ScrollKey::line_up, 1},
  };
  for (const KeyCase& c : cases) {
    Key k = console::key_of(c.event);
    EXPECT_EQ(k.kind, c.kind) << c.name;
    if (c.kind == Key::none) continue;
    EXPECT_EQ(k.times, c.times) << c.name;
    if (c.kind == Key::character) {
      EXPECT_EQ(k.code, c.code) << c.name;
    } else {
      EXPECT_EQ(k.scroll, c.scroll) << c.name;
    }
  }
}

TEST(Mintty, ItsPseudoTerminalsPipesByTheirNames) {
  struct Case { const wchar_t* name; bool mintty; };
  const Case cases[] = {
      {L"\\msys-1888ae32e00d56aa-pty0-from-master", true},   // Git Bash, MSYS2
      {L"\\cygwin-e022582115c10879-pty3-to-master", true},  // Cygwin
      {L"\\msys-1888ae32e00d56aa-14112-pipe-0x3", false},   // a pipe from another program there
      {L"\\Win32.Pipes.00000032.00000001", false},          // cmd's pipe
      {L"", false},                                          // no pipe
  };
  for (const Case& c : cases) EXPECT_EQ(console::mintty_pipe_name(c.name), c.mintty) << console::utf8(c.name);
}

TEST(Charset, PagesAreUtf8WhateverTheCodePage) {
  console::take_locale();
  EXPECT_EQ(console::character_set(), "UTF-8");
}

TEST(ExecutablePath, IsTheFullPathOfTheProgram) {
  std::string path = console::executable_path();
  EXPECT_EQ(path.find(":\\"), 1u) << path;
  EXPECT_TRUE(path.ends_with("\\unit_tests.exe")) << path;
}

}  // namespace

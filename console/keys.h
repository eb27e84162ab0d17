// The key codes the console and the menus act on, as getch returns them.
#pragma once

namespace console::keys {

constexpr int ctrl_c = 3;
constexpr int ctrl_d = 4;
constexpr int backspace = 8;
constexpr int enter = 13;
constexpr int ctrl_z = 26;
constexpr int esc = 27;
constexpr int ctrl_backslash = 28;
constexpr int del = 127;

// A character that comes in as bytes, as the key it stands for: a line
// feed is Enter, DEL is Backspace, as at a terminal.
constexpr int of_char(int code) { return code == '\n' ? enter : code == del ? backspace : code; }

}  // namespace console::keys

// Runs code on the in-memory console and keeps what it showed.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "by_name.h"
#include "console/console.h"
#include "console/front/memory.h"
#include "menus/menus.h"
#include "text/latin1.h"

struct Recorded {
  console::Memory front;
  int status;
  // The screen the user saw while the program waited for key number k (from 0).
  const console::Screen& wait(std::size_t k) const { return front.waits.at(k); }
  // The screen at the last wait: where the keys ran out.
  const console::Screen& end() const { return front.waits.back(); }
};

inline Recorded run_keys(std::string keys, const std::function<int()>& program = menus::main) {
  Recorded r{console::Memory(std::move(keys)), 0};
  r.status = console::run(r.front, "/bin/calculadora", program);
  return r;
}

// Latin-1 from a UTF-8 literal, so expected screens read as written.
inline std::string latin1(const std::string& utf8) {
  std::string out(utf8.size(), '\0');
  out.resize(text::to_latin1(utf8.data(), utf8.size(), out.data()));
  return out;
}

// Keys as a reader can tell them apart: controls escaped, Latin-1 in UTF-8.
inline std::string readable(const std::string& keys) {
  static const char hex[] = "0123456789abcdef";
  std::string out;
  for (char key : keys) {
    const auto c = static_cast<unsigned char>(key);
    if (c == '\r') out += "\\r";
    else if (c < 32 || c == 127 || (c >= 128 && c < 160)) out += std::string("\\x") + hex[c >> 4] + hex[c & 15];
    else {
      char utf8[2];
      out.append(utf8, text::to_utf8(c, utf8));
    }
  }
  return out;
}

// An item's dialogue: the keys that run it and the rows it leaves on screen.
struct Dialogue {
  const char* name;
  std::string keys;
  std::vector<const char*> rows;
};
inline void PrintTo(const Dialogue& d, std::ostream* out) { *out << d.name << " (" << readable(d.keys) << ")"; }

// The rows of s from row first on read as rows, written in UTF-8.
inline void expect_rows(const console::Screen& s, int first, const std::vector<const char*>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = first + static_cast<int>(i);
    EXPECT_EQ(s.row_text(row), latin1(rows[i])) << "row " << row << '\n' << s;
  }
}

// An item of a submenu, keys from the start-up menu on: its rows from 9 on at
// the submenu's repeat prompt. Its test is in harness.cpp; its cases stand
// beside each submenu's tests.
class SubmenuItem : public ::testing::TestWithParam<Dialogue> {};

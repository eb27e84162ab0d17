// Long and odd key sequences through the in-memory console.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"

namespace {

using console::Screen;

Recorded run_unrecorded(std::string keys) {
  Recorded r{console::Memory(std::move(keys), false), 0};
  r.status = console::run(r.front, "/bin/calculadora", menus::main);
  return r;
}

TEST(Stress, TenThousandEscapesInARow) {
  // ESC alternates between an invalid key at a menu and a new level at its
  // repeat prompt; at the bound the ESC rings and every level ends at once
  Recorded r = run_unrecorded(std::string(10000, '\x1b'));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.front.keys_read(), 2u * (menus::max_niveis + 1));
  EXPECT_EQ(r.front.last.bells, menus::max_niveis + 2);
  EXPECT_TRUE(r.front.last.blank());
}

TEST(Stress, EscapesThroughSubmenusToTheBoundAndBack) {
  std::string keys;
  for (int i = 0; i < 3000; ++i) keys += i % 3 == 0 ? "9" : i % 3 == 1 ? "\x1b" : "8\x1b";
  Recorded r = run_unrecorded(keys);
  EXPECT_EQ(r.status, 255);  // still inside when the keys ran out
  EXPECT_EQ(r.front.keys_read(), keys.size());
}

TEST(Stress, AHundredThousandKeyLineAtANumberPrompt) {
  // factorial of a number of 100,000 digits: the line keeps its first
  // line_max keys, the rest ring, and the number is read modulo 65536
  Recorded r = run_unrecorded("91" + std::string(100000, '7') + "\r");
  const Screen& s = r.front.last;  // the keys run out at the repeat prompt
  EXPECT_EQ(s.bells, 100000 - console::line_max);
  unsigned v = 0;
  for (int i = 0; i < console::line_max; ++i) v = (v * 10 + 7) % 65536;
  std::string expected = "O fatorial de " + std::to_string(static_cast<short>(v)) + " \xE9 ";
  bool shown = false;
  for (int row = 1; row <= Screen::view_rows; ++row) shown |= s.row_text(row).starts_with(expected);
  EXPECT_TRUE(shown) << expected << '\n' << s;
}

TEST(Stress, TenByTenMatrixInputScrollsPastTheBufferEnd) {
  // every element first typed wrong, then an empty Enter before the number:
  // two rows each, four hundred in all
  std::string keys = "93" "10 10\r";
  for (int i = 0; i < 100; ++i) keys += "x\r\r" + std::to_string(i % 10 == i / 10 ? 2 : 0) + "\r";
  keys += "10 10\r";
  for (int i = 0; i < 100; ++i) keys += "y\r\r" + std::to_string(i) + "\r";
  keys += "xx";
  Recorded r = run_keys(keys);
  const Screen& input = r.front.pages.at(r.front.pages.size() - 3);
  EXPECT_EQ(input.top(), Screen::buffer_rows - Screen::view_rows + 1) << input;
  EXPECT_EQ(input.row_text(23), latin1(" Valor inválido, B[10,10] (um inteiro):")) << input;
  EXPECT_EQ(input.row_text(24), "99");
  EXPECT_EQ(input.row_text(25), "");
  const Screen& result = r.wait(r.front.waits.size() - 2);
  EXPECT_EQ(result.row_text(2), "0       2       4       6       8       10      12      14      16      18") << result;
  EXPECT_EQ(result.row_text(20), "180     182     184     186     188     190     192     194     196     198");
}

}  // namespace

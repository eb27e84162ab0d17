// The test body of every submenu's table of item dialogues (SubmenuItem);
// each submenu's test file instantiates it with its own rows.
#include "harness.h"

namespace {

TEST_P(SubmenuItem, ShowsItsDialogue) {
  Recorded r = run_keys(GetParam().keys + "xx");
  const console::Screen& s = r.wait(r.front.waits.size() - 2);
  // the mathematical functions prompt lower than the other two
  ASSERT_EQ(s.cursor_row(), GetParam().keys[0] == '9' ? 19 : 15) << s;
  expect_rows(s, 9, GetParam().rows);
  EXPECT_EQ(r.status, 0);
}

}  // namespace

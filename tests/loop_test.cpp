// The console's one wait-and-show loop, as every front end meets it: what
// it is given to show, before each wait and after each key that moves the
// view or change of size, and what the keys it is given do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/front/memory.h"
#include "harness.h"

namespace {

using console::Event;
using console::ScrollKey;

Event key(int code) { return {Event::key, code}; }
Event scroll(ScrollKey k) {
  Event e{Event::scroll};
  e.scroll_key = k;
  return e;
}
Event resize(int rows, int cols) {
  Event e{Event::resize};
  e.rows = rows;
  e.cols = cols;
  return e;
}

// Eighty numbered rows, the cursor below them, then a wait for each event
// after the first key.
int eighty_rows() {
  for (int i = 1; i <= 80; ++i) console::printf("row %d\n", i);
  console::getch();
  console::printf("typed");
  console::getch();
  return 0;
}

std::string first_row(const console::Memory::Shown& p) {
  return std::string(reinterpret_cast<const char*>(p.frame.cells[0]), 8);
}

TEST(Loop, KeysThatMoveTheViewMoveItUntilAKeyTypesAndThenItFollowsTheCursor) {
  console::Memory front({scroll(ScrollKey::page_up), scroll(ScrollKey::line_up), key('a'),
                         scroll(ScrollKey::home), key('b')});
  console::run(front, "t", eighty_rows);
  const auto& p = front.pictures;
  ASSERT_EQ(p.size(), 5u);  // before the first wait, two moves, before the second wait, one move
  EXPECT_EQ(p[0].window.top, 56);
  EXPECT_TRUE(p[0].window.cursor_shown);
  EXPECT_EQ(p[1].window.top, 56 - 25);
  EXPECT_FALSE(p[1].window.cursor_shown);
  EXPECT_EQ(p[2].window.top, 56 - 26);
  // the typed key brought the view back where the program left it
  EXPECT_EQ(p[3].window.top, 56);
  EXPECT_TRUE(p[3].window.cursor_shown);
  EXPECT_EQ(first_row(p[4]), "row 1   ");
}

TEST(Loop, AMoveThatChangesNothingShowsNothingAnew) {
  console::Memory front({scroll(ScrollKey::end), scroll(ScrollKey::page_down), key('a')});
  console::run(front, "t", eighty_rows);
  EXPECT_EQ(front.pictures.size(), 2u);
}

TEST(Loop, AResizeTakesTheNewSizeAndBringsTheViewBack) {
  console::Memory front({resize(10, 30), scroll(ScrollKey::page_up), resize(20, 80), key('a')});
  console::run(front, "t", eighty_rows);
  const auto& p = front.pictures;
  ASSERT_GE(p.size(), 4u);
  EXPECT_EQ(p[0].window.rows, 25);  // the view's size until told otherwise
  EXPECT_EQ(p[1].window.rows, 10);
  EXPECT_EQ(p[1].window.cols, 30);
  EXPECT_EQ(p[2].window.top, p[1].window.top - 10);
  // a move counts in the rows of the window it was made in: a new size starts afresh
  EXPECT_EQ(p[3].window.rows, 20);
  EXPECT_TRUE(p[3].window.cursor_shown);
  EXPECT_EQ(p[3].window.top, 81 - 20);
}

// The main menu's author line, at column 50 of row 24, in a window of 60
// columns: left of the cursor's part until Right moves it into view.
TEST(Loop, RightAndLeftMoveANarrowWindowAcrossTheScreen) {
  auto author_row = [](const console::Memory::Shown& p) {
    return std::string(reinterpret_cast<const char*>(p.frame.cells[23]), static_cast<std::size_t>(p.frame.cols));
  };
  console::Memory narrow({resize(25, 60), scroll(ScrollKey::right), scroll(ScrollKey::right),
                          scroll(ScrollKey::left), key('x')});
  console::run(narrow, "t", menus::main);
  const auto& p = narrow.pictures;
  ASSERT_EQ(p.size(), 5u);  // the second Right is at the screen's edge already
  EXPECT_EQ(p[1].window.left, 0);
  EXPECT_EQ(author_row(p[1]).find("Autor:Equipe Calculadora"), std::string::npos);
  EXPECT_EQ(p[2].window.left, 20);
  EXPECT_NE(author_row(p[2]).find("Autor:Equipe Calculadora"), std::string::npos);
  EXPECT_EQ(p[3].window.left, 0);
  // the key that types brings it back to the cursor
  EXPECT_EQ(p[4].window.left, 0);

  console::Memory wide({scroll(ScrollKey::right), scroll(ScrollKey::left), key('x')});
  console::run(wide, "t", menus::main);
  EXPECT_EQ(wide.pictures.size(), 2u);  // at 80 columns they move nothing
}

// Each bell rings once, in the first picture after it; the title goes with
// the first picture and again with the end's.
TEST(Loop, TheBellAndTheTitleGoOnceWithThePictureAfterThem) {
  console::Memory front({resize(25, 80), key('a'), key('b')});
  console::run(front, "/bin/calculadora", [] {
    console::printf("\a");
    console::getch();
    console::printf("\a\a");
    console::getch();
    return 0;
  });
  const auto& p = front.pictures;
  ASSERT_EQ(p.size(), 3u);
  EXPECT_TRUE(p[0].ring);
  EXPECT_EQ(p[0].title, "/bin/calculadora");
  EXPECT_FALSE(p[1].ring);  // the picture after it rings nothing
  EXPECT_TRUE(p[1].title.empty());
  EXPECT_TRUE(p[2].ring);
  EXPECT_TRUE(p[2].title.empty());
  EXPECT_EQ(front.last.title, "(Inactive /bin/calculadora)");
}

// A front end that keeps its window after the end gets the moves until it
// closes, and no key reaches the program that ended.
class Lingering : public console::Memory {
 public:
  using Memory::Memory;
  void finish(const console::Picture& picture, int status) override {
    Memory::finish(picture, status);
    finished = pictures.size();
    ended_with = status;
  }
  bool lingers() const override { return true; }
  std::size_t finished = 0;
  int ended_with = -1;
};

TEST(Loop, AWindowKeptAfterTheEndStillScrollsUntilClosed) {
  Lingering front({scroll(ScrollKey::home), key('a'), scroll(ScrollKey::line_up)});
  const int status = console::run(front, "t", [] {
    for (int i = 1; i <= 80; ++i) console::printf("row %d\n", i);
    return 7;
  });
  EXPECT_EQ(status, 7);
  EXPECT_EQ(front.ended_with, 7);
  const auto& p = front.pictures;
  ASSERT_EQ(p.size(), front.finished + 4);
  EXPECT_EQ(p[front.finished].window.top, 56);
  EXPECT_EQ(p[front.finished + 1].window.top, 0);
  EXPECT_EQ(p[front.finished + 2].window.top, 56);  // a key, which no program takes now, brings it back
  EXPECT_EQ(p[front.finished + 3].window.top, 55);
}

}  // namespace

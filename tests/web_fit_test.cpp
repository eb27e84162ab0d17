// The page's font and window for the room it has: the whole view where it
// fits at a legible size, else the legible size and a smaller window; a zoom
// enlarges the font where the room alone would shrink it.
#include "console/front/web_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "by_name.h"

using console::PageFit;
using console::Room;

namespace console {
std::ostream& operator<<(std::ostream& o, const PageFit& f) {
  return o << f.font << " px, " << f.cols << "x" << f.rows;
}
}  // namespace console

namespace {

struct FitCase {
  const char* name;
  Room page, seen;
  double zoom;
  PageFit expected;
};

void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

class PageFitFor : public ::testing::TestWithParam<FitCase> {};

// A cell of 0.6 by 1.25 at a font of 1 pixel: 80 columns take 48 font
// sizes, 25 rows 31.25; a frame of 36 by 60 pixels around them.
TEST_P(PageFitFor, FontAndWindow) {
  const FitCase& c = GetParam();
  EXPECT_EQ(console::page_fit(c.page, c.seen, {36, 60}, c.zoom, 0.6, 1.25), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, PageFitFor,
    ::testing::Values(
        FitCase{"desktop_shows_the_whole_view_as_large_as_it_fits", {1280, 800}, {1280, 800}, 1, {23.5, 25, 80}},
        FitCase{"exactly_the_view_keeps_every_row_and_column", {996, 685}, {996, 685}, 1, {20, 25, 80}},
        FitCase{"phone_keeps_a_legible_font_and_shows_fewer_columns", {390, 844}, {390, 844}, 1, {12, 25, 49}},
        FitCase{"touch_keyboard_keeps_the_font_and_takes_rows", {390, 844}, {390, 360}, 1, {12, 20, 49}},
        FitCase{"browser_zoom_keeps_the_font_so_it_enlarges", {640, 400}, {640, 400}, 2, {23.5, 11, 42}},
        FitCase{"pinch_zoom_keeps_the_font_in_a_smaller_part_on_view", {1280, 800}, {640, 400}, 1, {23.5, 11, 42}},
        FitCase{"zoomed_out_the_font_keeps_its_size_too", {2560, 1600}, {2560, 1600}, 0.5, {23.5, 25, 80}},
        FitCase{"no_room_at_all_shows_a_cell", {0, 0}, {0, -5}, 1, {12, 1, 1}},
        FitCase{"unmeasured_room_and_zoom_show_a_cell", {NAN, NAN}, {NAN, INFINITY}, NAN, {12, 1, 1}}),
    by_name);

TEST(PageFit, UnmeasuredCellTakesAMonospaceFonts) {
  EXPECT_EQ(console::page_fit({960, 625}, {960, 625}, {}, 1, 0, NAN), (PageFit{20, 25, 80}));
}

}  // namespace

// The page's screen sized for the room the page has: the font and the
// window of rows and columns it shows. No I/O: the page measures, this
// decides, the web front end applies it.
#pragma once

namespace console {

// A size in CSS pixels.
struct Room {
  double width = 0, height = 0;
};

struct PageFit {
  double font;     // in CSS pixels
  int rows, cols;  // the window console::window is asked for
  bool operator==(const PageFit&) const = default;
};

// The smallest font the page uses, in CSS pixels: legible on a phone.
constexpr double least_font = 12;

// The page's font and window, for a page of the window's size page, of which
// the part seen is on view, and a frame around the cells (the screen's
// border, its status line, a key bar) that takes room of its own. The font
// is the one that shows the whole view in the page as it was at the zoom
// it was loaded with (zoom is the page's zoom over that one), and never
// below least_font; so zooming in keeps the font's CSS size and enlarges
// it on the screen. The window holds as many rows and columns of that font
// as fit in the part on view, which a touch keyboard or a pinch zoom makes
// smaller than the page. cell_width and cell_height are a cell's size at a
// font of 1 pixel.
PageFit page_fit(Room page, Room seen, Room frame, double zoom, double cell_width, double cell_height);

}  // namespace console

// The page's font and window for the room it has.
#include "console/front/web_fit.h"

#include <algorithm>
#include <cmath>

#include "console/screen.h"

namespace console {

namespace {

// A measure the page could not take (no layout yet, a font not loaded) is
// no room at all.
double room(double size) { return std::isfinite(size) && size > 0 ? size : 0; }

}  // namespace

PageFit page_fit(Room page, Room seen, Room frame, double zoom, double cell_width, double cell_height) {
  if (!(cell_width > 0) || !(cell_height > 0)) cell_width = 0.6, cell_height = 1.25;  // a monospace font's
  if (!(zoom > 0) || !std::isfinite(zoom)) zoom = 1;
  // the frame's CSS pixels are the same at any zoom; the page's were zoom times as many
  const double whole = std::min(room(room(page.width) * zoom - room(frame.width)) / (Screen::cols * cell_width),
                                room(room(page.height) * zoom - room(frame.height)) / (Screen::view_rows * cell_height));
  // in quarter pixels, which the browser lays out exactly
  const double font = std::max(least_font, std::floor(whole * 4) / 4);
  // a hair of slack for the rounding of sizes the page measured
  const auto cells = [font](double size, double around, double cell, int most) {
    return std::clamp(static_cast<int>(room(room(size) - room(around)) / (font * cell) + 1e-6), 1, most);
  };
  return {font, cells(seen.height, frame.height, cell_height, Screen::view_rows),
          cells(seen.width, frame.width, cell_width, Screen::cols)};
}

}  // namespace console

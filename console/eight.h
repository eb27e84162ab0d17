// Eight bytes of text at a time: the screens are mostly ASCII, and a word
// read at once finds the first byte of a kind with one count of zeros.
#ifndef CONSOLE_EIGHT_H
#define CONSOLE_EIGHT_H

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace console::eight {

// The eight bytes at s, the first as the lowest on every machine.
inline std::uint64_t load(const unsigned char* s) {
  std::uint64_t w;
  std::memcpy(&w, s, 8);
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
  return w;
}

// Which bytes of w are controls (below 32, and DEL), as their high bits:
// the lowest one set is exact, those above it may be set falsely.
inline std::uint64_t controls(std::uint64_t w) {
  constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
  const std::uint64_t del = w ^ (0x7F * ones);
  return (((w - 0x20 * ones) & ~w) | ((del - ones) & ~del)) & highs;
}

// Which bytes of w are above 127, as their high bits (each exact).
inline std::uint64_t above_ascii(std::uint64_t w) { return w & 0x8080808080808080ull; }

// How many bytes come before the first one marked in a nonzero mask (or
// that differs, in two words xored), and which is the last.
inline std::size_t before_first(std::uint64_t mask) { return static_cast<std::size_t>(std::countr_zero(mask) / 8); }
inline std::size_t last(std::uint64_t mask) { return static_cast<std::size_t>((63 - std::countl_zero(mask)) / 8); }

}  // namespace console::eight

#endif

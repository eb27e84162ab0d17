// printf's formatting, apart from the screen.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

namespace console {

// Text built on the stack while it is short, which is almost always.
class Formatted {
 public:
  void append(const char* s, std::size_t n);
  void append(char c) { append(&c, 1); }
  std::string_view view() const { return spilled_ ? std::string_view(spill_) : std::string_view(local_, size_); }

 private:
  char local_[512];
  std::size_t size_ = 0;
  bool spilled_ = false;
  std::string spill_;
};

// C's vsnprintf into out for the conversions the program writes, %d, %c,
// %s, %f and %e (and %%), with C's flags, width and precision, * too;
// except that a floating conversion whose digits are all zeros prints
// without a minus sign, in the same field width. Any other conversion is
// written as it stands.
void format_into(Formatted& out, const char* format, va_list args);

}  // namespace console

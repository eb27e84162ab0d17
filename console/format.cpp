// printf's formatting, conversion by conversion: the plain ones here, the
// others through C's own snprintf.
#include "console/format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "text/ascii.h"

namespace console {

using text::is_digit;

void Formatted::append(const char* s, std::size_t n) {
  if (!spilled_ && size_ + n <= sizeof local_) {
    std::memcpy(local_ + size_, s, n);
    size_ += n;
    return;
  }
  if (!spilled_) {
    spill_.assign(local_, size_);
    spilled_ = true;
  }
  spill_.append(s, n);
}

namespace {

// Formats one printf conversion (from its '%' to its letter) with C's
// snprintf into out; star widths and precisions go in front of the value as
// C expects.
template <class V>
void format_conversion(Formatted& out, const char* conversion, int nstars, int w, int p, V value) {
  auto call = [&](char* buf, std::size_t size) {
    switch (nstars) {
      case 0: return std::snprintf(buf, size, conversion, value);
      case 1: return std::snprintf(buf, size, conversion, w, value);
      default: return std::snprintf(buf, size, conversion, w, p, value);
    }
  };
  char buf[128];
  int n = call(buf, sizeof buf);
  if (n <= 0) return;
  if (static_cast<std::size_t>(n) < sizeof buf) {
    out.append(buf, static_cast<std::size_t>(n));
    return;
  }
  std::string big(static_cast<std::size_t>(n) + 1, '\0');
  call(big.data(), big.size());
  out.append(big.data(), static_cast<std::size_t>(n));
}

bool zero_digits_with_minus(std::string_view text) {
  if (text.find('-') == std::string_view::npos) return false;
  for (char c : text)
    if (c >= '1' && c <= '9') return false;
  return text.find_first_of("0123456789") != std::string_view::npos;
}

}  // namespace

void format_into(Formatted& out, const char* format, va_list args) {
  const char* p = format;
  while (*p) {
    const char* percent = std::strchr(p, '%');
    if (!percent) {
      out.append(p, std::strlen(p));
      return;
    }
    out.append(p, static_cast<std::size_t>(percent - p));
    p = percent + 1;
    // the plain conversions, which need no C formatting
    switch (*p) {
      case '%': out.append('%'); ++p; continue;
      case 'c': out.append(static_cast<char>(va_arg(args, int))); ++p; continue;
      case 's': {
        const char* s = va_arg(args, const char*);
        out.append(s, std::strlen(s));
        ++p;
        continue;
      }
      case 'd': {
        char digits[16];
        auto end = std::to_chars(digits, digits + sizeof digits, va_arg(args, int)).ptr;
        out.append(digits, static_cast<std::size_t>(end - digits));
        ++p;
        continue;
      }
    }
    int nstars = 0, star[2] = {0, 0};
    while (*p && std::strchr("-+ #0", *p)) ++p;
    if (*p == '*') {
      star[nstars++] = va_arg(args, int);
      ++p;
    }
    while (is_digit(*p)) ++p;
    if (*p == '.') {
      ++p;
      if (*p == '*') {
        star[nstars++] = va_arg(args, int);
        ++p;
      }
      while (is_digit(*p)) ++p;
    }
    char conv = *p;
    if (!conv) break;
    ++p;
    char conversion[64];
    std::size_t size = std::min(static_cast<std::size_t>(p - percent), sizeof conversion - 1);
    std::memcpy(conversion, percent, size);
    conversion[size] = '\0';
    int w = star[0], q = star[1];
    switch (conv) {
      case 'd': case 'c':
        format_conversion(out, conversion, nstars, w, q, va_arg(args, int));
        break;
      case 's':
        format_conversion(out, conversion, nstars, w, q, va_arg(args, const char*));
        break;
      case 'f': case 'e': {
        double v = va_arg(args, double);
        Formatted text;
        format_conversion(text, conversion, nstars, w, q, v);
        if (!std::isnan(v) && zero_digits_with_minus(text.view())) {
          format_conversion(out, conversion, nstars, w, q, std::fabs(v));
        } else {
          out.append(text.view().data(), text.view().size());
        }
        break;
      }
      default:  // any other, %n among them: shown as written, and takes no argument
        out.append(conversion, size);
    }
  }
}

}  // namespace console

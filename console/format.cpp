// printf's formatting, conversion by conversion.
#include "console/format.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace console {

namespace {

// Formats one printf conversion (from its '%' to its letter) with C's own
// snprintf; star widths and precisions go in front of the value as C expects.
template <class V>
std::string format_conversion(const std::string& conversion, int nstars, int w, int p, V value) {
  auto call = [&](char* buf, std::size_t size) {
    switch (nstars) {
      case 0: return std::snprintf(buf, size, conversion.c_str(), value);
      case 1: return std::snprintf(buf, size, conversion.c_str(), w, value);
      default: return std::snprintf(buf, size, conversion.c_str(), w, p, value);
    }
  };
  int n = call(nullptr, 0);
  if (n <= 0) return {};
  std::string out(static_cast<std::size_t>(n) + 1, '\0');
  call(out.data(), out.size());
  out.resize(static_cast<std::size_t>(n));
  return out;
}

bool zero_digits_with_minus(std::string_view text) {
  if (text.find('-') == std::string_view::npos) return false;
  for (char c : text)
    if (std::isdigit(static_cast<unsigned char>(c)) && c != '0') return false;
  return text.find_first_of("0123456789") != std::string_view::npos;
}

}  // namespace

std::string format_text(const char* format, va_list args) {
  std::string out;
  const char* p = format;
  while (*p) {
    if (*p != '%') {
      out += *p++;
      continue;
    }
    const char* start = p++;
    if (*p == '%') {
      out += '%';
      ++p;
      continue;
    }
    int nstars = 0, star[2] = {0, 0};
    while (*p && std::strchr("-+ #0", *p)) ++p;
    if (*p == '*') {
      star[nstars++] = va_arg(args, int);
      ++p;
    }
    while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
    if (*p == '.') {
      ++p;
      if (*p == '*') {
        star[nstars++] = va_arg(args, int);
        ++p;
      }
      while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
    }
    std::string length;
    while (*p && std::strchr("hlLjzt", *p)) length += *p++;
    char conv = *p;
    if (!conv) break;
    ++p;
    std::string conversion(start, p);
    int w = star[0], q = star[1];
    switch (conv) {
      case 'd': case 'i':
        if (length == "l") out += format_conversion(conversion, nstars, w, q, va_arg(args, long));
        else if (length == "ll") out += format_conversion(conversion, nstars, w, q, va_arg(args, long long));
        else if (length == "z" || length == "t" || length == "j") out += format_conversion(conversion, nstars, w, q, va_arg(args, long long));
        else out += format_conversion(conversion, nstars, w, q, va_arg(args, int));
        break;
      case 'u': case 'o': case 'x': case 'X':
        if (length == "l") out += format_conversion(conversion, nstars, w, q, va_arg(args, unsigned long));
        else if (length == "ll" || length == "z" || length == "t" || length == "j")
          out += format_conversion(conversion, nstars, w, q, va_arg(args, unsigned long long));
        else out += format_conversion(conversion, nstars, w, q, va_arg(args, unsigned));
        break;
      case 'c':
        out += format_conversion(conversion, nstars, w, q, va_arg(args, int));
        break;
      case 's':
        out += format_conversion(conversion, nstars, w, q, va_arg(args, const char*));
        break;
      case 'p':
        out += format_conversion(conversion, nstars, w, q, va_arg(args, void*));
        break;
      case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A': {
        double v = length == "L" ? static_cast<double>(va_arg(args, long double)) : va_arg(args, double);
        if (length == "L") conversion.erase(conversion.size() - 2, 1);
        std::string text = format_conversion(conversion, nstars, w, q, v);
        if (!std::isnan(v) && zero_digits_with_minus(text)) text = format_conversion(conversion, nstars, w, q, std::fabs(v));
        out += text;
        break;
      }
      default:  // unknown or unsafe (%n): shown as written, takes no argument
        out += conversion;
    }
  }
  return out;
}

}  // namespace console

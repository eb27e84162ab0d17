// printf's formatting, conversion by conversion: the plain ones here, the
// others through C's own snprintf.
#include "console/format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "text/ascii.h"

namespace console {

using text::is_digit;

// Expands a printf format into a Formatted, which fills its fixed local buffer and moves to a
// growing string once a piece does not fit. format_into copies the literal text up to each '%',
// writes a bare %%, %c, %s or %d by itself, and passes the other conversions it knows to snprintf
// through format_conversion. Arguments leave the va_list in the order the format names them, a
// star's before its value's, so each branch must take exactly its own.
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
  // snprintf returns the full length even when it cuts the text: up to 127 characters fit here
  // with the terminating zero, and a longer result is formatted again into a buffer of its exact
  // size.
  if (static_cast<std::size_t>(n) < sizeof buf) {
    out.append(buf, static_cast<std::size_t>(n));
    return;
  }
  std::string big(static_cast<std::size_t>(n) + 1, '\0');
  call(big.data(), big.size());
  out.append(big.data(), static_cast<std::size_t>(n));
}

// "%W.Pf" with no flag, as C prints it (the exact value rounded to P
// decimals, ties to even), and as format_into shows zero digits (no minus),
// without C where 128 bits hold the value times ten to the P: up to 2 to
// the 64, nine decimals, a field of 64; false past that, for C to do it.
__extension__ typedef unsigned __int128 wide;  // gcc's and clang's on every target here

bool fixed(Formatted& out, double v, int width, int precision) {
  if (precision > 9 || width > 64) return false;
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const int biased = static_cast<int>(bits >> 52 & 0x7FF);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int e = -1074;  // v is m times 2 to the e
  if (biased == 0x7FF) return false;  // an infinity or NaN
  if (biased != 0) {
    m |= std::uint64_t{1} << 52;
    e = biased - 1075;
  }
  std::uint64_t ten = 1;
  for (int i = 0; i < precision; ++i) ten *= 10;
  wide q = static_cast<wide>(m) * ten;  // the value in units of the last decimal
  if (m == 0) {
    q = 0;
  } else if (e >= 0) {
    if (e > 11) return false;
    q <<= e;
  } else {
    const int s = -e;
    if (s >= 128) return false;
    const wide rest = q & ((wide{1} << s) - 1);
    const wide half = wide{1} << (s - 1);
    q >>= s;
    if (rest > half || (rest == half && (q & 1))) ++q;
  }
  // the digits, at least one before the point
  char digits[48];
  char* end;
  constexpr std::uint64_t e19 = 10000000000000000000ull;
  if (q >> 64) {
    end = std::to_chars(digits, digits + 24, static_cast<std::uint64_t>(q / e19)).ptr;
    char low[20];
    char* low_end = std::to_chars(low, low + 20, static_cast<std::uint64_t>(q % e19)).ptr;
    const std::size_t n = static_cast<std::size_t>(low_end - low);
    std::memset(end, '0', 19 - n);
    std::memcpy(end + (19 - n), low, n);
    end += 19;
  } else {
    end = std::to_chars(digits, digits + 24, static_cast<std::uint64_t>(q)).ptr;
  }
  int n = static_cast<int>(end - digits);
  char text[80];
  char* t = text;
  if (q != 0 && (bits >> 63)) *t++ = '-';
  if (n <= precision) {  // zeros before the first digit
    *t++ = '0';
    if (precision > 0) *t++ = '.';
    for (int i = n; i < precision; ++i) *t++ = '0';
    std::memcpy(t, digits, static_cast<std::size_t>(n));
    t += n;
  } else {
    std::memcpy(t, digits, static_cast<std::size_t>(n - precision));
    t += n - precision;
    if (precision > 0) {
      *t++ = '.';
      std::memcpy(t, end - precision, static_cast<std::size_t>(precision));
      t += precision;
    }
  }
  const int length = static_cast<int>(t - text);
  for (int i = length; i < width; ++i) out.append(' ');
  out.append(text, static_cast<std::size_t>(length));
  return true;
}

// True for "-0.00" and "-0.00e+00"; false for "-0.01", which has a digit other than 0, and for
// "-inf", which has none.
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
    // "%W.Pf", the results' own, formatted here
    if ((is_digit(*p) && *p != '0') || *p == '.' || *p == 'f') {
      const char* f = p;
      int width = 0, precision = 6;
      while (is_digit(*f) && width < 100) width = width * 10 + (*f++ - '0');
      if (*f == '.') {
        precision = 0;
        for (++f; is_digit(*f) && precision < 100; ++f) precision = precision * 10 + (*f - '0');
      }
      if (*f == 'f') {
        va_list copy;
        va_copy(copy, args);
        const bool done = fixed(out, va_arg(copy, double), width, precision);
        va_end(copy);
        if (done) {
          (void)va_arg(args, double);
          p = f + 1;
          continue;
        }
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

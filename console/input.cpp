// scanf and the line editor it reads through.
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/console.h"
#include "console/keys.h"
#include "console/session.h"
#include "text/ascii.h"

namespace console {

using text::is_digit;

namespace {

// Reads one line into the session: printable keys stored and echoed,
// Backspace taking the last one back, Enter ending the line with "\n",
// Ctrl+Z or Ctrl+D ending it and the input with it; the text typed before
// them is handed over as a line of its own, so what comes next starts on the
// row below.
void read_line(Session& s) {
  s.length = s.pos = 0;
  for (;;) {
    int key = next_key();
    if (key == keys::enter) {
      s.screen.put('\n');
      s.line[s.length++] = '\n';
      return;
    }
    if (key == keys::ctrl_z || key == keys::ctrl_d) {
      if (s.length > 0) s.screen.put('\n');
      s.input_ended = true;
      return;
    }
    if (key == keys::backspace) {
      if (s.length > 0) {
        --s.length;
        s.screen.erase_back();
      }
      continue;
    }
    if (key < 32 || key == keys::del) continue;  // ESC, Tab and the other controls
    if (s.length == line_max) {  // keep room for the final "\n"
      s.screen.put('\a');
      continue;
    }
    s.line[s.length++] = static_cast<char>(key);
    s.screen.put(static_cast<unsigned char>(key));
  }
}

// The next unread character, reading a line when none is pending; eof once
// the input has ended.
int peek(Session& s) {
  while (s.pos == s.length) {
    if (s.input_ended) return eof;
    read_line(s);
  }
  return static_cast<unsigned char>(s.line[s.pos]);
}

bool is_space(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Skips white space; false at the end of input.
bool skip_space(Session& s) {
  int c;
  while ((c = peek(s)) != eof && is_space(c)) ++s.pos;
  return c != eof;
}

// The integer as typed, reduced modulo 65536 digit by digit so that any
// number of digits comes out exact.
bool scan_integer(Session& s, int width, short* out) {
  bool negative = false;
  int c = peek(s);
  if ((c == '+' || c == '-') && width > 1) {
    negative = c == '-';
    ++s.pos;
    --width;
  }
  unsigned value = 0;
  int digits = 0;
  while (digits < width && (c = peek(s)) != eof && is_digit(c)) {
    value = (value * 10 + static_cast<unsigned>(c - '0')) & 0xFFFF;
    ++s.pos;
    ++digits;
  }
  if (digits == 0) return false;
  if (negative) value = (0x10000 - value) & 0xFFFF;
  *out = static_cast<short>(value);
  return true;
}

// The float nearest a decimal as scan_real gathers it ("-12.5e3": a sign,
// digits with a point, an exponent), without strtof where one operation
// rounds it: digits that make an integer float exactly (up to 2 to the 24)
// times or over a power of ten a float holds exactly (up to 10 to the 10)
// is one correctly rounded multiplication or division.
float nearest_float(const std::string& text) {
  static_assert(FLT_EVAL_METHOD == 0, "float operations rounded to float");
  static constexpr float tens[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
  const auto past_bounds = [&] { return std::strtof(text.c_str(), nullptr); };
  const char* c = text.c_str();
  const bool negative = *c == '-';
  if (*c == '+' || *c == '-') ++c;
  std::uint32_t digits = 0;
  int exponent = 0;
  bool point = false;
  for (;; ++c) {
    if (*c == '.') {
      point = true;
    } else if (is_digit(static_cast<unsigned char>(*c))) {
      if (digits > (1u << 24) / 10) return past_bounds();
      digits = digits * 10 + static_cast<std::uint32_t>(*c - '0');
      exponent -= point;
    } else {
      break;
    }
  }
  if (*c == 'e' || *c == 'E') {
    const bool down = c[1] == '-';
    int e = 0;
    for (c += (c[1] == '+' || c[1] == '-') ? 2 : 1; is_digit(static_cast<unsigned char>(*c)) && e < 100; ++c)
      e = e * 10 + (*c - '0');
    if (e >= 100) return past_bounds();
    exponent += down ? -e : e;
  }
  if (digits > (1u << 24) || exponent < -10 || exponent > 10) return past_bounds();
  const float v = static_cast<float>(digits);
  const float r = exponent >= 0 ? v * tens[exponent] : v / tens[-exponent];
  return negative ? -r : r;
}

// A decimal real: digits with an optional point or comma and exponent,
// rounded once to the nearest float. Out of range gives an infinity, as strtof does.
bool scan_real(Session& s, int width, float* out) {
  std::string text;
  auto take = [&](auto accept) {
    int c;
    if (static_cast<int>(text.size()) < width && (c = peek(s)) != eof && accept(c)) {
      text += static_cast<char>(c);
      ++s.pos;
      return true;
    }
    return false;
  };
  take([](int c) { return c == '+' || c == '-'; });
  int digits = 0;
  while (take(is_digit)) ++digits;
  if (take([](int c) { return c == '.' || c == ','; })) {
    text.back() = '.';
    while (take(is_digit)) ++digits;
  }
  if (digits == 0) return false;
  const int next = peek(s);
  if ((next == 'e' || next == 'E') && static_cast<int>(text.size()) + 1 < width &&
      s.pos + 1 < s.length) {
    // the exponent counts only when digits follow it
    int at = s.pos + 1;
    if (s.line[at] == '+' || s.line[at] == '-') ++at;
    if (at < s.length && is_digit(static_cast<unsigned char>(s.line[at]))) {
      take([](int) { return true; });
      take([](int c) { return c == '+' || c == '-'; });
      while (take(is_digit)) {
      }
    }
  }
  *out = nearest_float(text);
  return true;
}

bool scan_word(Session& s, int width, char* out, std::size_t size) {
  std::size_t n = 0;
  int c;
  while (n + 1 < size && static_cast<int>(n) < width && (c = peek(s)) != eof && !is_space(c)) {
    out[n++] = static_cast<char>(c);
    ++s.pos;
  }
  out[n] = '\0';
  return n > 0;
}

}  // namespace

int scan(const char* format, const Target* targets, std::size_t count) {
  Session& s = session();
  int stored = 0;
  std::size_t next = 0;
  for (const char* f = format; *f; ++f) {
    if (is_space(static_cast<unsigned char>(*f))) {
      skip_space(s);
      continue;
    }
    if (*f != '%' || f[1] == '%') {
      if (*f == '%') ++f;
      int c = peek(s);
      if (c == eof) return stored == 0 ? eof : stored;
      if (c != static_cast<unsigned char>(*f)) return stored;
      ++s.pos;
      continue;
    }
    ++f;
    int width = 0;
    while (is_digit(static_cast<unsigned char>(*f))) width = width * 10 + (*f++ - '0');
    if (width == 0) width = line_max + 1;
    char conv = *f;
    if (next == count || !conv) return stored;  // a format without its place
    const Target& t = targets[next++];
    if (!skip_space(s)) return stored == 0 ? eof : stored;
    bool ok = false;
    if (conv == 'd' && t.kind == Target::integer) ok = scan_integer(s, width, static_cast<short*>(t.place));
    else if (conv == 'f' && t.kind == Target::real) ok = scan_real(s, width, static_cast<float*>(t.place));
    else if (conv == 's' && t.kind == Target::text) ok = scan_word(s, width, static_cast<char*>(t.place), t.size);
    if (!ok) return stored;
    ++stored;
  }
  return stored;
}

bool at_word_end() {
  Session& s = session();
  return s.pos == s.length || is_space(static_cast<unsigned char>(s.line[s.pos]));
}

void discard_line() {
  Session& s = session();
  s.pos = s.length;
}

}  // namespace console

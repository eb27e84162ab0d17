// The console operations through the in-memory front end.
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "console/charset.h"
#include "console/front/error_reason.h"
#include "harness.h"

namespace {

// The row is read inside the run, while the screen it was printed on is still in use, and handed
// out through the captured string.
std::string formatted(const char* format, double v) {
  std::string out;
  run_keys("", [&] {
    console::printf(format, v);
    out = console::screen().row_text(1);
    return 0;
  });
  return out;
}

TEST(Printf, AValueThatPrintsAsZerosHasNoMinusSign) {
  struct Case { const char* format; double value; const char* expected; };
  // The sign goes by the digits printed, not by the value: -0.004 at two places is all zeros and
  // loses its minus, -0.005001 rounds to -0.01 and keeps it. The brackets make the padding
  // visible, which must still fill the width without the minus.
  const Case cases[] = {
      {"%f", -0.0, "0.000000"},
      {"[%10.2f]", -0.004, "[      0.00]"},
      {"[%-6.1f]", -0.04, "[0.0   ]"},
      {"%e", -0.0, "0.000000e+00"},
      {"%.2f", -0.005001, "-0.01"},
      {"%10.2f", -3.0, "     -3.00"},
      {"%10.2f", 12.5, "     12.50"},
      {"%.0f", -0.4, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatted(c.format, c.value), c.expected) << c.format << ' ' << c.value;
}

// The results' "%W.Pf" is formatted by the program itself up to its
// bounds and by C past them: every digit as glibc prints the exact value,
// ties to even, the large, the tiny and the subnormal.
TEST(Printf, FixedPointIsTheExactValueRoundedAsCDoesIt) {
  // Ties that a double holds exactly go to the even digit: 0.125 prints as 0.12, 0.375 as 0.38,
  // 2.5 as 2 and 3.5 as 4. 1.005 is no tie, as its double lies a little below, so it prints as
  // 1.00. The values near 2^64 and beyond do not fit a 64-bit integer part.
  std::vector<double> values = {0.125, 0.375, 2.5, 3.5, -2.5, 0.005, 1.005, 1e15 + 0.5, 18446744073709551615.0,
                                18446744073709551616.0, 1e20, 123456789012345678.0, 4.9e-324, 2.2250738585072014e-308,
                                1e-22, 0.0, -0.0, 9.995, 99.995, -1e-9, std::nextafter(0.5, 1.0)};
  std::mt19937_64 random(11);
  for (int i = 0; i < 2000; ++i) {
    // A random significand of up to 53 bits is scaled by 2^-130 to 2^9, so the values run from
    // tiny fractions to just under 2^62.
    const double v = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 140) - 130);
    values.push_back(random() % 2 ? v : -v);
  }
  for (double v : values) {
    for (const char* format : {"%10.2f", "%f", "%.0f", "%3.9f", "%.1f"}) {
      char want[512];
      std::snprintf(want, sizeof want, format, v);
      // C prints "-0.00" where the console prints no minus. With no digit but zeros in the text,
      // the expected one is formatted again from the absolute value, which also gives the padding
      // one more blank; deleting the minus would leave the text too short.
      if (std::strpbrk(want, "123456789") == nullptr) std::snprintf(want, sizeof want, format, std::fabs(v));
      EXPECT_EQ(formatted(format, v), want) << format << " of " << std::hexfloat << v;
    }
  }
}

TEST(Printf, FormatsLatin1CharactersAndStrings) {
  run_keys("", [] {
    // The count is of Latin-1 letters, one byte each: 8 for the first word, 2 for "ok", 2 for "-7"
    // and 2 blanks make 14. The %c takes a code above 127 as an int.
    int n = console::printf("Opera\xE7%co %s %d", 0xE3, "ok", -7);
    EXPECT_EQ(console::screen().row_text(1), latin1("Operação ok -7"));
    EXPECT_EQ(n, 14);
    return 0;
  });
}

// What one "%d" stores for a typed line.
struct IntCase {
  const char* typed;
  // What scanf returns: the number of conversions stored, 0 when the text does not fit, -1 when
  // the input ends before any text.
  int returned;
  // The 99 that v starts with, where nothing may be stored.
  short stored;
};

// googletest finds this by the argument's type, so it has to stay in IntCase's own namespace;
// without it a failing case would be shown as raw bytes.
void PrintTo(const IntCase& c, std::ostream* out) { *out << '"' << readable(c.typed) << '"'; }

class ScanInteger : public ::testing::TestWithParam<IntCase> {};

TEST_P(ScanInteger, StoresTheValueModulo65536) {
  // A start value that no successful case stores, so a store made by a failing conversion shows.
  short v = 99;
  int r = 0;
  run_keys(GetParam().typed, [&] {
    r = console::scanf("%d", &v);
    return 0;
  });
  EXPECT_EQ(r, GetParam().returned);
  EXPECT_EQ(v, GetParam().stored);
}

// 70000 stores 70000 - 65536 = 4464, and -32769 stores -32769 + 65536 = 32767. The literal with
// ESC is in two pieces because a hexadecimal escape runs on over any hex digit: joined, the 5
// would become part of the code.
INSTANTIATE_TEST_SUITE_P(
    Values, ScanInteger,
    ::testing::Values(IntCase{"12\r", 1, 12}, IntCase{"  -1\r", 1, -1}, IntCase{"+7\r", 1, 7},
                      IntCase{"32767\r", 1, 32767}, IntCase{"32768\r", 1, -32768},
                      IntCase{"65536\r", 1, 0}, IntCase{"70000\r", 1, 4464},
                      IntCase{"-32769\r", 1, 32767},
                      // 10^30 mod 65536 is 0, 10^30 + 5 is 5; a wide type would saturate
                      IntCase{"1000000000000000000000000000005\r", 1, 5},
                      IntCase{"123456789012345678901234567890\r", 1, static_cast<short>(0x0AD2)},
                      IntCase{"\r\r 42\r", 1, 42},       // Enter alone is white space
                      IntCase{"abc\r", 0, 99}, IntCase{"-\r", 0, 99},
                      IntCase{"12\b3\r", 1, 13},         // Backspace takes the 2 back
                      IntCase{"\x1b" "5\t6\r", 1, 56},   // ESC and Tab are ignored
                      IntCase{"\x1a", -1, 99},           // Ctrl+Z: end of input
                      IntCase{"\x04", -1, 99},           // Ctrl+D, the same
                      IntCase{"21\x1a", 1, 21}));        // the text before Ctrl+Z counts

struct RealCase {
  const char* typed;
  int returned;
  // The -1 that v starts with, where nothing may be stored.
  float stored;
};

void PrintTo(const RealCase& c, std::ostream* out) { *out << '"' << readable(c.typed) << '"'; }

class ScanReal : public ::testing::TestWithParam<RealCase> {};

TEST_P(ScanReal, RoundsOnceToTheNearestFloat) {
  float v = -1;
  int r = 0;
  run_keys(GetParam().typed, [&] {
    r = console::scanf("%f", &v);
    return 0;
  });
  EXPECT_EQ(r, GetParam().returned);
  // The comparison is exact, with no tolerance: floats near 123456789 are 8 apart, and 123456792
  // is the nearest one.
  EXPECT_EQ(v, GetParam().stored);
}

// A digit is needed on one side of the point, so "7." and "-.5" are numbers and "." is none.
// "inf", which strtof would take, is refused.
INSTANTIATE_TEST_SUITE_P(
    Values, ScanReal,
    ::testing::Values(RealCase{"2.5\r", 1, 2.5f}, RealCase{"-.5\r", 1, -0.5f},
                      RealCase{"7.\r", 1, 7.0f}, RealCase{"1e3\r", 1, 1000.0f},
                      RealCase{"1E-2\r", 1, 0.01f}, RealCase{"123456789\r", 1, 123456792.0f},
                      RealCase{"1e\r", 1, 1.0f},  // no exponent digits: the e is left
                      RealCase{".\r", 0, -1}, RealCase{"x1\r", 0, -1},
                      RealCase{"inf\r", 0, -1}));

// Short decimals are rounded by one operation of the program's own and
// the rest by strtof: the two agree on both sides of every bound between them.
TEST(Scanf, RealsAreTheFloatStrtofGives) {
  // The fixed cases sit around two limits of a float: 16777216 is 2^24, past which not every
  // integer is exact, and 10^10 is the last power of ten that is exact. One operation on two exact
  // operands rounds once; past either limit it could round twice. "1,1" checks that a comma serves
  // as the decimal point.
  std::vector<std::string> typed = {"16777216", "16777217", "16777219", "167772.17", "0.0000000001",
                                    "1e10", "1e-10", "1e11", "1e-11", "16777216e10", "1.6777217e10",
                                    "3.4028235e38", "-0", "-0.0e5", "0e99", "0.1", "0.3", "9.99",
                                    "123.456", "1,1", "+7e+3", "00000000000012.5"};
  std::mt19937 random(7);
  for (int i = 0; i < 3000; ++i) {
    std::string t = std::to_string(random() % 100000000);
    // The point may land before the first digit or after the last, and the exponent added next
    // runs from -12 to 12, so the cases fall on both sides of the limits.
    t.insert(random() % (t.size() + 1), ".");
    t += "e" + std::to_string(static_cast<int>(random() % 25) - 12);
    typed.push_back(t);
  }
  for (const std::string& t : typed) {
    float v = -1;
    run_keys(t + "\r", [&] { return console::scanf("%f", &v); });
    std::string c = t;
    // strtof gets a point in place of the comma, which it would otherwise stop at, reading "1,1"
    // as 1.
    for (char& ch : c) if (ch == ',') ch = '.';
    const float want = std::strtof(c.c_str(), nullptr);
    // The bytes are compared because == takes -0 and 0 as equal, and "-0" must keep its sign.
    EXPECT_EQ(std::memcmp(&v, &want, sizeof v), 0) << t << ": " << v << " for " << want;
  }
}

// The greatest float is about 3.4e38. A number past it still counts as read, so a caller that
// needs a finite value has to test for infinity itself.
TEST(Scanf, OutOfRangeRealsComeBackInfinite) {
  float v = 0;
  run_keys("1e39\r", [&] { return console::scanf("%f", &v); });
  EXPECT_TRUE(std::isinf(v));
}

TEST(Scanf, WhatAConversionLeavesWaitsForTheNextAndGetchNeverSeesIt) {
  short a = 0, b = 0;
  int key = 0;
  // The first scanf takes the whole line up to Enter, uses the 5 and leaves " 7" for the second.
  // The Enter is used up with its line, so getch returns 'x' and not 13. A sixth wait would mean
  // that the second scanf had asked for keys again.
  Recorded r = run_keys("5 7\rx", [&] {
    console::scanf("%d", &a);
    console::scanf("%d", &b);  // reads the 7 typed ahead, no wait
    key = console::getch();    // the key after the Enter
    return 0;
  });
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 7);
  EXPECT_EQ(key, 'x');
  EXPECT_EQ(r.front.waits.size(), 5u);  // '5', ' ', '7', Enter, then 'x'
}

TEST(Scanf, TwoIntegersAcrossLines) {
  short a = 0, b = 0;
  int n = 0;
  run_keys("3\r4\r", [&] {
    // The second %d finds its line used up, skips the line end as white space and reads another
    // line.
    n = console::scanf("%d%d", &a, &b);
    return 0;
  });
  EXPECT_EQ(n, 2);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 4);
}

TEST(Scanf, AfterCtrlZEveryReadFindsTheEndButGetchStillWorks) {
  short a = 1, b = 2;
  int first = 0, second = 0, key = 0;
  // The end of input sticks for scanf alone. The second call must return without taking a key,
  // which the '9' left for getch proves; had it read on, it would have stored 9 in b.
  run_keys("\x1a" "9\r" "k", [&] {
    first = console::scanf("%d", &a);
    second = console::scanf("%d", &b);
    key = console::getch();
    return 0;
  });
  EXPECT_EQ(first, console::eof);
  EXPECT_EQ(second, console::eof);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(key, '9');
}

TEST(Scanf, EchoAndBackspaceOnTheScreen) {
  // Both letters are erased, then c and d typed and d erased, so the word is "c". The screen must
  // agree with it: no erased letter stays on row 1, and the echoed Enter moves the next output to
  // row 2.
  Recorded r = run_keys("ab\b\bcd\b\rz", [] {
    char w[8];
    console::printf("> ");
    console::scanf("%s", w);
    console::printf("[%s]", w);
    console::getch();
    return 0;
  });
  EXPECT_EQ(r.end().row_text(1), "> c");
  EXPECT_EQ(r.end().row_text(2), "[c]");
}

TEST(Scanf, LongLinesAreTakenWholeUpToTheCapAndTheRestRingsTheBell) {
  std::string word509(509, '1');
  // Six keys more than a line takes: they are refused one by one, so the bell must ring six times,
  // and the Enter after them must still end the line.
  std::string longer(console::line_max + 6, '7');
  for (const std::string& typed : {word509, longer}) {
    // One place more than the longest line, for the terminator; with less, the word would be split
    // and the size checked below would come out short.
    static char w[console::line_max + 1];
    std::size_t got = 0;
    Recorded r = run_keys(typed + "\r", [&] {
      console::scanf("%s", w);
      got = std::string(w).size();
      return 0;
    });
    EXPECT_EQ(got, std::min<std::size_t>(typed.size(), console::line_max));
    EXPECT_EQ(r.front.last.bells, static_cast<long>(typed.size() - got));
  }
}

TEST(Scanf, AWordLongerThanItsPlaceIsSplitNotOverrun) {
  char w[4];
  std::string first, second;
  run_keys("abcdefg\r", [&] {
    // The format gives no width, so the limit can come only from w being passed as an array of
    // known size: three letters and the terminator. The first call leaves "defg" waiting, the
    // second takes "def" and the g still waits.
    console::scanf("%s", w);
    first = w;
    console::scanf("%s", w);
    second = w;
    return 0;
  });
  EXPECT_EQ(first, "abc");
  EXPECT_EQ(second, "def");
}

TEST(Getch, CodesAboveOneHundredTwentySevenComeBackLess256) {
  std::vector<int> got;
  run_keys("a\r\x1b\b\xE9\xFF", [&] {
    for (int i = 0; i < 6; ++i) got.push_back(console::getch());
    return 0;
  });
  // 0xE9 comes back as 233 - 256 = -23 and 0xFF as -1, so a -1 from getch is a letter and not the
  // end of the input.
  EXPECT_EQ(got, (std::vector<int>{'a', 13, 27, 8, 0xE9 - 256, -1}));
}

TEST(Console, CtrlCCtrlBackslashAndTheEndOfInputEndTheProgramWith255) {
  // In turn: Ctrl+C, Ctrl+backslash, no keys at all, and Ctrl+C in the middle of a line being
  // typed. None may let the body go on past its reads, which `after` would show, and the typed 12
  // does not change the status.
  for (const char* keys : {"\x03", "\x1c", "", "12\x03"}) {
    bool after = false;
    Recorded r = run_keys(keys, [&] {
      short v;
      console::scanf("%d", &v);
      console::getch();
      after = true;
      return 0;
    });
    EXPECT_EQ(r.status, 255) << keys;
    EXPECT_FALSE(after) << keys;
  }
}

TEST(Charset, Latin1ShowsInTheSetInUseAndControlsAsQuestionMarks) {
  struct Case {
    const char* set;
    std::string latin1, shown;
  };
  // A letter with no base letter, such as 0xBA, shows as a question mark in ASCII, while the
  // no-break space becomes a plain blank there and stays a no-break space in UTF-8.
  for (const Case& c : {
           Case{"UTF-8", "a\xE9\x85\xFF", "a\xC3\xA9?\xC3\xBF"},
           // both edges of the C1 controls: the last one and the no-break space after it
           Case{"UTF-8", "\x9F\xA0", "?\xC2\xA0"},
           // ASCII has no letters above 127: each shows as its base letter
           Case{"ANSI_X3.4-1968", "Opera\xE7\xE3o \xC9 \xBA\xA0\xFF", "Operacao E ? y"},
           Case{"ANSI_X3.4-1968", "\x9F\xA0", "? "},
       }) {
    // The set in use is shared by the whole process, so it is saved here and put back after the
    // conversion; otherwise later tests would run in this case's set.
    const std::string before = console::character_set();
    console::use_character_set(c.set);
    std::string shown = console::to_locale(c.latin1);
    console::use_character_set(before.c_str());
    EXPECT_EQ(shown, c.shown) << c.set;
  }
}

// A row is converted eight letters at a time where they are ASCII: an
// accented letter anywhere among them comes out as it does alone.
TEST(Charset, ARowConvertsAsItsLettersOneByOne) {
  const std::string before = console::character_set();
  console::use_character_set("UTF-8");
  // Twenty letters make two groups of eight and a rest of four, so the first accent visits each
  // place in a group and in the rest.
  for (std::size_t at = 0; at < 20; ++at) {
    for (std::size_t second : {at, at + 1, std::size_t{19}}) {
      std::string row = "abcdefghijklmnopqrst";
      row[at] = '\xE7';
      row[second] = '\xFF';
      std::string alone;
      // A single letter is too short for a group of eight, so this builds the expected text
      // without the fast way.
      for (char c : row) alone += console::to_locale(std::string(1, c));
      EXPECT_EQ(console::to_locale(row), alone) << "accents at " << at << " and " << second;
    }
  }
  console::use_character_set(before.c_str());
}

// UTF-8 is read by the console itself, the same on every system, as glibc reads it.
TEST(Charset, Utf8BytesDecodeToLatin1AsGlibcReadsThem) {
  struct Case { const char* name; std::string bytes; std::vector<int> keys; };
  // A well-formed character outside Latin-1 gives one '?', however many bytes it has, as the three
  // of the first such case do. Malformed bytes mostly give nothing: a lead byte cut short is
  // dropped, but the letter that cut it is kept. The letter after each sequence shows that reading
  // recovers.
  const Case cases[] = {
      {"latin-1 letters", "a\xC3\xA9\xC3\xBF", {'a', 0xE9, 0xFF}},
      {"beyond latin-1", "\xE2\x82\xAC" "b", {'?', 'b'}},
      {"a byte that cuts a character starts anew", "\xC3" "AB", {'A', 'B'}},
      {"a longer form of a latin-1 letter", "\xE0\x83\xA9" "c", {'c'}},
      {"half of a utf-16 pair", "\xED\xA0\x80" "d", {'d'}},
      {"five bytes of the old form", "\xF8\x88\x80\x80\x80" "e", {'?', 'e'}},
      {"stray continuation and bytes that start nothing", "\x80\xC0\xFE" "f", {'f'}},
  };
  const std::string before = console::character_set();
  console::use_character_set("UTF-8");
  for (const Case& c : cases) {
    // A new decoder for each case, so that a character left unfinished by one cannot swallow the
    // start of the next.
    console::Decoder decoder;
    std::vector<int> keys;
    for (char b : c.bytes) {
      decoder.feed(static_cast<unsigned char>(b));
      // The decoder is emptied after each byte, as a byte may complete a key or none; a negative
      // result says that nothing is ready.
      for (int k; (k = decoder.next()) >= 0;) keys.push_back(k);
    }
    EXPECT_EQ(keys, c.keys) << c.name;
  }
  console::use_character_set(before.c_str());
}

// UTF-16 after a byte order mark, in either order, in any set in use.
TEST(Charset, Utf16UnitsDecodeToLatin1InEitherOrder) {
  struct Case { const char* name; std::u16string units; std::vector<int> keys; };
  // A full pair is one character outside Latin-1 and gives one '?', while half a pair gives
  // nothing. The nul is built by count because a string made from a literal pointer would end at
  // it; it must arrive as key 0, which is why the loop below stops at negative values alone.
  const Case cases[] = {
      {"latin-1 letters", u"a\u00E9\u00FF", {'a', 0xE9, 0xFF}},
      {"beyond latin-1", u"\u20ACb", {'?', 'b'}},
      {"a pair", u"\U0001F600c", {'?', 'c'}},
      {"a first half alone", u"\xD83D" "d", {'d'}},
      {"a second half alone", u"\xDE00" "e", {'e'}},
      {"a nul", std::u16string(1, u'\0') + u"f", {0, 'f'}},
  };
  for (bool big_endian : {false, true}) {
    for (const Case& c : cases) {
      console::Decoder decoder;
      // The byte order is set before the first byte is fed, so that no byte is read as part of the
      // set in use.
      decoder.read_utf16(big_endian);
      std::vector<int> keys;
      for (char16_t unit : c.units) {
        // Splits a unit into its two bytes in the order under test: 0x20AC is fed as 20, AC in
        // big-endian and as AC, 20 in little-endian.
        for (int b : {big_endian ? unit >> 8 : unit & 0xFF, big_endian ? unit & 0xFF : unit >> 8}) {
          decoder.feed(static_cast<unsigned char>(b));
          for (int k; (k = decoder.next()) >= 0;) keys.push_back(k);
        }
      }
      EXPECT_EQ(keys, c.keys) << c.name << (big_endian ? ", big-endian" : ", little-endian");
    }
  }
}

// The errors a write meets are said in Portuguese, as every line of the
// program is; one not foreseen in the system's words.
TEST(ErrorReason, TheErrorsOfAWriteAreSaidInPortuguese) {
  // Differing from strerror shows that the console has words of its own for the error, not what
  // they say; the wording is checked for EFBIG alone. An error added to the console's list belongs
  // here too.
  for (int e : {ENOSPC, EFBIG, EIO, EBADF, EPIPE, EACCES, EPERM, EROFS, EINVAL, EAGAIN, ENXIO, ENODEV, ENOMEM,
                ECONNRESET, ETIMEDOUT})
    EXPECT_NE(console::error_reason(e), std::strerror(e)) << e;
#ifdef EDQUOT
  EXPECT_NE(console::error_reason(EDQUOT), std::strerror(EDQUOT));
#endif
  EXPECT_EQ(console::error_reason(EFBIG), "arquivo grande demais");
  // EXDEV stands for the errors with no words of their own, which must pass through as the system
  // puts them.
  EXPECT_EQ(console::error_reason(EXDEV), std::strerror(EXDEV));
}

TEST(Console, TheTitleIsThePathAndInactiveAtTheEnd) {
  std::string during;
  Recorded r = run_keys("", [&] {
    // The title has to be copied during the run, because ending the run replaces it with the
    // inactive form checked last.
    during = console::screen().title;
    return 0;
  });
  EXPECT_EQ(during, "/bin/calculadora");
  EXPECT_EQ(r.front.last.title, "(Inactive /bin/calculadora)");
}

}  // namespace

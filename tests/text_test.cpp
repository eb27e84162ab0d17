// Screen text written in UTF-8 and compiled to Latin-1.
#include "text/latin1.h"

#include <gtest/gtest.h>

#include <string>

using namespace text::literals;

namespace {

TEST(Latin1Literal, IsTheTextsLatin1Bytes) {
  static_assert("Opera\xC3\xA7\xC3\xA3o"_latin1[5] == '\xE7');
  EXPECT_STREQ("Operação"_latin1, "Opera\xE7\xE3o");
  EXPECT_STREQ("\aNumero Inválido"_latin1, "\aNumero Inv\xE1lido");
  // the first and the last code above ASCII, and plain ASCII as it is
  EXPECT_STREQ("\xC2\x80 ÿ ~"_latin1, "\x80 \xFF ~");
  EXPECT_STREQ(""_latin1, "");
}

TEST(Latin1Literal, RefusesWhatLatin1Lacks) {
  struct Case { const char* name; std::string utf8; };
  const Case cases[] = {
      {"euro sign", "\xE2\x82\xAC"}, {"stray continuation", "\xA9"}, {"cut sequence", "\xC3"},
      {"overlong letter", "\xC1\xA9"}, {"sequence broken by ASCII", "\xC3" "a"}};
  for (const Case& c : cases) {
    char out[8];
    EXPECT_ANY_THROW(text::to_latin1(c.utf8.data(), c.utf8.size(), out)) << c.name;
  }
}

}  // namespace

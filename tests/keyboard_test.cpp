// The keys in a terminal's bytes, and the characters in the locale's.
#include "console/front/keyboard.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "console/front/locale.h"
#include "harness.h"

namespace {

using console::ScrollKey;

// The keys in bytes, as text: a key as its character (controls as \xNN),
// a scroll key as [up], [down], [pgup], [pgdn], [home], [end]; what waits
// at the end (a lone ESC, a character under way) is taken as when no more
// bytes come in time.
std::string keys_in(const std::string& bytes) {
  static const char* const names[] = {"[up]", "[down]", "[pgup]", "[pgdn]", "[home]", "[end]"};
  console::KeyParser parser;
  parser.push(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  std::string out;
  for (console::TermKey k = parser.next();; k = parser.next()) {
    if (k.kind == console::TermKey::none) {
      if (!parser.waiting()) break;
      k = parser.timed_out();
      if (k.kind == console::TermKey::none) break;
    }
    if (k.kind == console::TermKey::scroll) out += names[static_cast<int>(k.scroll_key)];
    else out += readable(std::string(1, static_cast<char>(k.code)));
  }
  return out;
}

struct Bytes {
  const char* name;
  std::string bytes;
  std::string keys;
  const char* locale = "C.UTF-8";  // the locales besides C.UTF-8 come from tests/locales.sh, by LOCPATH
};
void PrintTo(const Bytes& b, std::ostream* out) { *out << b.name; }

class KeysIn : public ::testing::TestWithParam<Bytes> {
 protected:
  void SetUp() override { ASSERT_TRUE(console::take_locale(GetParam().locale)) << GetParam().locale; }
  void TearDown() override { console::take_locale("C"); }
};

const char* const gb18030 = "zh_CN.GB18030", *const iso_8859_1 = "pt_BR.ISO-8859-1";

TEST_P(KeysIn, TheBytesOfATerminal) { EXPECT_EQ(keys_in(GetParam().bytes), GetParam().keys); }

INSTANTIATE_TEST_SUITE_P(
    Sequences, KeysIn,
    ::testing::Values(
        Bytes{"text_and_accents", "a1 \xC3\xA9", "a1 é"},
        // the last code of Latin-1 is a letter of its own, not one beyond it
        Bytes{"last_latin1_letter", "\xC3\xBF", "ÿ"},
        Bytes{"last_latin1_letter_in_latin1", "\xFF", "ÿ", iso_8859_1},
        Bytes{"enter_as_cr_or_lf_and_del_as_backspace", "\r\n\x7f\b", "\\r\\r\\x08\\x08"},
        Bytes{"arrows_both_ways", "\x1b[A\x1b[B\x1bOA\x1bOB", "[up][down][up][down]"},
        Bytes{"pages_home_and_end", "\x1b[5~\x1b[6~\x1b[H\x1b[F\x1b[1~\x1b[4~\x1b[7~\x1b[8~\x1bOH\x1bOF",
              "[pgup][pgdn][home][end][home][end][home][end][home][end]"},
        Bytes{"with_modifiers", "\x1b[1;5A\x1b[5;2~", "[up][pgup]"},
        Bytes{"keys_without_a_character_give_nothing", "\x1b[15~\x1bOP\x1b[Z" "x", "x"},
        Bytes{"a_lone_esc_is_the_key", "\x1b", "\\x1b"},
        Bytes{"esc_then_a_key_of_its_own", "\x1bx\x1b\x1b", "\\x1bx\\x1b\\x1b"},
        Bytes{"a_cut_sequence_gives_nothing", "\x1b[", ""},
        Bytes{"a_noise_sequence_goes", "\x1b[" + std::string(40, '9') + "~z", "z"},
        // a control ends a sequence under way and is taken as itself
        Bytes{"ss3_cut_by_ctrl_c", "\x1bO\x03", "\\x03"},
        Bytes{"ss3_cut_by_enter", "\x1bO\r", "\\r"},
        Bytes{"csi_cut_by_ctrl_c", "\x1b[1;\x03", "\\x03"},
        Bytes{"ss3_with_a_modifier_gives_nothing", "\x1bO2Px", "x"},
        // a cut or bad character loses only its own bytes
        Bytes{"cut_character_before_a_digit", "\xC3" "12", "12"},
        Bytes{"cut_character_before_ctrl_c", "1\xE2\x80\x03", "1\\x03"},
        Bytes{"bad_byte_in_a_line", "12\xFF" "3456", "123456"},
        Bytes{"characters_beyond_latin1_are_question_marks", "\xEF\xBC\x91\xD9\xA1", "??"},
        // ASCII has no character above 127: each such byte is one
        Bytes{"ascii_bytes_above_127_are_question_marks", "2\xC3\xA9" "5\xFF", "2??5?", "C"},
        // in GB18030 the bytes after a lead byte may be ASCII: when the
        // character fails, they are keys again
        Bytes{"gb18030_text", "a\xA8\xA6\x81\x30\x8A\x34", "aéç", gb18030},
        Bytes{"gb18030_cut_character_before_digits", "1\x81" "12\r", "112\\r", gb18030},
        Bytes{"gb18030_cut_character_before_ctrl_c", "\x81\x31\x03", "1\\x03", gb18030},
        Bytes{"gb18030_cut_character_before_an_arrow", "\x81\x1b[A" "2", "[up]2", gb18030},
        Bytes{"gb18030_bad_fourth_byte", "\x81\x31\x81\x41" "2", "1?2", gb18030},
        // the bytes stop with a character under way: its lead byte goes,
        // the bytes after it are keys again, in UTF-8 none
        Bytes{"gb18030_character_cut_at_the_end", "\x81" "0x", "0x", gb18030},
        Bytes{"gb18030_character_cut_after_its_second_byte", "1\x81\x30", "10", gb18030},
        Bytes{"utf8_character_cut_at_the_end", "1\xE2\x82", "1"}),
    by_name);

TEST(Charset, ShownTextMarksControlsAndBadBytes) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  std::string shown = console::shown_text("/tmp/a\x1b[2J\x07\xC2\x9B" "b\xFF\xC3\xA7/x");
  std::setlocale(LC_CTYPE, "C");
  EXPECT_EQ(shown, "/tmp/a?[2J??b?\xC3\xA7/x");
}

}  // namespace

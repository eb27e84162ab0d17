// The plain front end as a pipe's user sees it: the pages it writes for its
// input, how signals and unwritable outputs end it, and a million keys.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "program.h"

namespace {

using namespace end_to_end;

// The pages the plain front end writes: the rows from the first through the
// last non-blank one, then a line with a form feed.
std::string pages(const std::vector<Rows>& screens) {
  std::string text;
  for (Rows s : screens) {
    while (!s.empty() && s.back().empty()) s.pop_back();
    for (const auto& row : s) text += row + "\n";
    text += "\f\n";
  }
  return text;
}

// ASCII text as UTF-16 after a byte order mark.
std::string utf16(const char* mark, bool big_endian, std::string_view ascii) {
  std::string bytes = mark;
  for (char c : ascii) bytes += big_endian ? std::string{'\0', c} : std::string{c, '\0'};
  return bytes;
}

struct Piped {
  const char* name;
  std::string input;
  int status;
  std::string output;
};
void PrintTo(const Piped& p, std::ostream* out) { *out << p.name; }

class Pipe : public ::testing::TestWithParam<Piped> {};

TEST_P(Pipe, WritesEachScreenAsLinesBeforeItIsCleared) {
  Output o = run({program}, GetParam().input);
  EXPECT_EQ(o.status, GetParam().status);
  EXPECT_EQ(o.text, GetParam().output);
}

const Rows multiplied = menu_view({{13, " Digite o primeiro numero"},
                                   {14, "2.5"},
                                   {15, " Digite o segundo numero 4"},
                                   {16, " Resultado=     10.00"},
                                   {18, repeat_prompt}});

INSTANTIATE_TEST_SUITE_P(
    Inputs, Pipe,
    ::testing::Values(
        // the line feed after the 1 is an Enter of its own, echoed as one
        Piped{"multiplication", "1\n2.5\n4\nx", 0, pages({multiplied})},
        Piped{"cr_and_cr_lf_are_enter", "1\r\n2.5\r4\rx", 0, pages({multiplied})},
        Piped{"a_page_at_each_clear", "0s0x", 0, pages({refused, refused})},
        // DEL, as many terminals send for Backspace, takes the 2 back
        Piped{"del_is_backspace", "112\x7f" "3\n2\nx", 0,
              pages({menu_view({{13, " Digite o primeiro numero 13"},
                                {14, " Digite o segundo numero 2"},
                                {15, " Resultado=     26.00"},
                                {18, repeat_prompt}})})},
        // a cut character loses only its own bytes: the 1 still picks the item
        Piped{"cut_character_before_the_item", "\xC3" "1\n2.5\n4\nx", 0, pages({multiplied})},
        Piped{"cut_character_before_ctrl_c", "1\xE2\x80\x03", 255, pages({at_first_number})},
        // as Windows PowerShell's > writes a file, and its editors
        Piped{"utf16le_after_its_mark", utf16("\xFF\xFE", false, "1\r\n2.5\r\n4\r\nx\r\n"), 0, pages({multiplied})},
        Piped{"utf16be_after_its_mark", utf16("\xFE\xFF", true, "1\n2.5\n4\nx"), 0, pages({multiplied})},
        Piped{"utf8_mark", "\xEF\xBB\xBF" "1\n2.5\n4\nx", 0, pages({multiplied})},
        // a start that is no mark is keys as they are: here two cut characters
        Piped{"no_mark_after_all", "\xFF" "1\n2.5\n4\nx", 0, pages({multiplied})},
        Piped{"input_ending_at_a_number", "1\n2.5\n", 255,
              pages({menu_view({{13, " Digite o primeiro numero"}, {14, "2.5"}, {15, " Digite o segundo numero"}})})}),
    by_name);

// A signal in the middle of a pipe session, once the program has read
// every key and waits for more.
class PipeStopped : public ::testing::TestWithParam<int> {};

TEST_P(PipeStopped, EndsWith255AfterTheLastPage) {
  std::optional<Child> child = spawn({program});
  ASSERT_TRUE(child);
  const std::string keys = "1\n2.5\n";
  ASSERT_EQ(write(child->in, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  auto give_up = Clock::now() + 10s;
  for (;;) {
    int unread = -1;
    ioctl(child->in, FIONREAD, &unread);
    std::ifstream stat("/proc/" + std::to_string(child->pid) + "/stat");
    std::string pid, name, state;
    stat >> pid >> name >> state;
    if (unread == 0 && state == "S") break;
    ASSERT_LT(Clock::now(), give_up) << "the program never waited for a key";
    std::this_thread::sleep_for(10ms);
  }
  ASSERT_EQ(kill(child->pid, GetParam()), 0);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(child->out, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  int status = 0;
  ASSERT_EQ(waitpid(child->pid, &status, 0), child->pid);
  close(child->in);
  close(child->out);
  EXPECT_EQ(exit_status(status), 255);
  EXPECT_EQ(text, pages({menu_view({{13, " Digite o primeiro numero"}, {14, "2.5"}, {15, " Digite o segundo numero"}})}));
}

INSTANTIATE_TEST_SUITE_P(Signals, PipeStopped, ::testing::Values(SIGTERM, SIGINT, SIGHUP, SIGQUIT),
                         [](const auto& signal) { return std::string(sigabbrev_np(signal.param)); });

// A signal while the input keeps coming, or while a page waits for a
// reader that takes nothing: either way the program ends within one wait
// or one write, the four as Ctrl+C does, the others with their default;
// so too where the output is a socket, and where there is no /proc.
enum class Where { pipe, socket, pipe_without_proc };
struct Busy {
  const char* name;
  int signal;
  bool output_read;
  Where output = Where::pipe;
};
void PrintTo(const Busy& p, std::ostream* out) { *out << p.name; }

class PipeBusy : public ::testing::TestWithParam<Busy> {};

TEST_P(PipeBusy, ASignalEndsIt) {
  std::vector<std::string> argv = {program};
  if (GetParam().output == Where::pipe_without_proc && (argv = without_proc(argv)).empty())
    GTEST_SKIP() << "no run without /proc here";
  std::optional<Child> child = spawn(argv, GetParam().output == Where::socket);
  ASSERT_TRUE(child);
  fcntl(child->out, F_SETPIPE_SZ, 4096);  // full soon, where nobody reads it
  std::thread typist([in = child->in] {
    const std::string keys(4096, 's');  // at the menu a refusal, at its repeat prompt the menu again
    while (write(in, keys.data(), keys.size()) > 0) {
    }
    close(in);
  });
  std::thread reader;
  if (GetParam().output_read) {
    reader = std::thread([out = child->out] {
      char buf[4096];
      while (read(out, buf, sizeof buf) > 0) {
      }
    });
  }
  // busy at what it waits on: reading with input ready, or writing, once
  // its output has begun (without /proc a pipe of one page takes one page
  // of ours at a time) and had time to fill
  auto give_up = Clock::now() + 10s;
  for (int unread = 0; !GetParam().output_read && unread == 0 && Clock::now() < give_up;)
    ioctl(child->out, FIONREAD, &unread);
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(kill(child->pid, GetParam().signal), 0);
  int status = 0;
  for (give_up = Clock::now() + 10s; waitpid(child->pid, &status, WNOHANG) != child->pid;) {
    if (Clock::now() > give_up) {
      kill(child->pid, SIGKILL);
      waitpid(child->pid, &status, 0);
      ADD_FAILURE() << "still running 10 s after the signal";
      break;
    }
    std::this_thread::sleep_for(10ms);
  }
  if (!GetParam().output_read) close(child->out);  // the typist's write fails once the program is gone
  typist.join();
  if (reader.joinable()) reader.join();
  if (GetParam().output_read) close(child->out);
  EXPECT_EQ(exit_status(status), status_after(GetParam().signal));
}

INSTANTIATE_TEST_SUITE_P(Signals, PipeBusy,
                         ::testing::Values(Busy{"sigterm_reading", SIGTERM, true}, Busy{"sigint_reading", SIGINT, true},
                                           Busy{"sighup_reading", SIGHUP, true}, Busy{"sigquit_reading", SIGQUIT, true},
                                           Busy{"sigusr1_reading", SIGUSR1, true},
                                           Busy{"sigterm_writing", SIGTERM, false},
                                           Busy{"sigusr1_writing", SIGUSR1, false},
                                           Busy{"sigterm_writing_to_a_socket", SIGTERM, false, Where::socket},
                                           Busy{"sigterm_writing_without_proc", SIGTERM, false,
                                                Where::pipe_without_proc},
                                           Busy{"sigint_writing_without_proc", SIGINT, false,
                                                Where::pipe_without_proc}),
                         by_name);

// Input that is always there, a file's, and an output that takes all,
// never let the wait sleep: a signal is heard at the next read all the
// same, a real-time one too.
TEST(PipeEndless, ASignalEndsItThoughKeysAreAlwaysReady) {
  // more keys than the program reads in the 10 s it is given
  std::string path = (std::filesystem::temp_directory_path() / "calculadora_keys_XXXXXX").string();
  int fd = mkstemp(path.data());
  ASSERT_GE(fd, 0);
  const std::string block(1 << 20, 's');  // the menu's refusal and its repeat prompt, for ever
  for (int i = 0; i < 48; ++i) ASSERT_EQ(write(fd, block.data(), block.size()), static_cast<ssize_t>(block.size()));
  close(fd);
  for (int sig : {SIGTERM, SIGUSR1, SIGRTMAX}) {
    std::optional<Child> child = spawn({"sh", "-c", "exec \"$0\" < \"$1\" > /dev/null", program, path});
    ASSERT_TRUE(child);
    close(child->in);
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(kill(child->pid, sig), 0);
    int status = 0;
    for (auto give_up = Clock::now() + 10s; waitpid(child->pid, &status, WNOHANG) != child->pid;) {
      if (Clock::now() > give_up) {
        kill(child->pid, SIGKILL);
        waitpid(child->pid, &status, 0);
        ADD_FAILURE() << "still running 10 s after signal " << sig;
        break;
      }
      std::this_thread::sleep_for(10ms);
    }
    close(child->out);
    EXPECT_EQ(exit_status(status), status_after(sig)) << "signal " << sig;
  }
  std::remove(path.c_str());
}

// In GB18030 the bytes after a lead byte may be ASCII: a cut character
// loses only its lead byte, and the digits after it are typed.
TEST(PipeInGb18030, ACutCharacterLosesOnlyItsLeadByte) {
  Output o = run({"env", "LC_ALL=zh_CN.GB18030", program}, "1\x81" "12\n3\n");
  EXPECT_EQ(o.status, 255);
  for (const char* row : {" Digite o primeiro numero 12\n", " Digite o segundo numero 3\n", " Resultado=     36.00\n"})
    EXPECT_NE(o.text.find(row), std::string::npos) << row << " not in:\n" << o.text;
}

// At the end of the input a character under way is a cut one, as in
// UTF-8: its lead byte goes and the bytes after it are keys, here a 0 the
// menu refuses and an x that ends the program at its repeat prompt.
TEST(PipeInGb18030, ACutCharacterAtTheEndIsReadAsInUtf8) {
  Output utf8 = run({program}, "\xE2" "0x");
  EXPECT_EQ(utf8.status, 0);
  EXPECT_EQ(utf8.text, pages({refused}));
  // the same one page, in GB18030's bytes
  Output gb18030 = run({"env", "LC_ALL=zh_CN.GB18030", program}, "\x81" "0x");
  EXPECT_EQ(gb18030.status, 0);
  EXPECT_EQ(std::count(gb18030.text.begin(), gb18030.text.end(), '\f'), 1) << gb18030.text;
  for (const std::string& row : {std::string("\nNumero Inv"), "\n" + repeat_prompt + "\n"})
    EXPECT_NE(gb18030.text.find(row), std::string::npos) << row << " not in:\n" << gb18030.text;
}

// Standard output that cannot be written: a full device, a closed one and
// one open for reading only (the input's own pipe, another pipe's read
// end) end with a line saying so; a reader gone, with SIGPIPE ignored,
// ends an endless input quietly.
struct Unwritable {
  const char* name;
  std::string shell;  // runs P, the program, and leaves its status in S and its errors in E
  std::string error;  // what E begins with
};
void PrintTo(const Unwritable& p, std::ostream* out) { *out << p.name; }

class WriteErrors : public ::testing::TestWithParam<Unwritable> {};

TEST_P(WriteErrors, EndTheProgramNotTheOutput) {
  char dir[] = "/tmp/calculadora-out-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string script = "P=\"" + program + "\"; S=" + dir + "/status; E=" + dir + "/errors; " + GetParam().shell;
  run({"sh", "-c", script});
  std::ifstream status(std::string(dir) + "/status"), errors(std::string(dir) + "/errors");
  std::string s, e;
  std::getline(status, s);
  std::getline(errors, e, '\0');
  fs::remove_all(dir);
  EXPECT_EQ(s, "1");
  EXPECT_EQ(e.substr(0, GetParam().error.size()), GetParam().error) << e;
  EXPECT_EQ(e.find('\n'), e.empty() ? std::string::npos : e.size() - 1) << "more than one line: " << e;
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, WriteErrors,
    ::testing::Values(
        Unwritable{"full_device", "printf 0x | \"$P\" >/dev/full 2>\"$E\"; echo $? >\"$S\"",
                   "calculadora: a saída padrão não pôde ser escrita: não há espaço no dispositivo\n"},
        Unwritable{"closed", "printf 0x | \"$P\" >&- 2>\"$E\"; echo $? >\"$S\"",
                   "calculadora: a saída padrão não pôde ser escrita: descritor de arquivo inválido\n"},
        Unwritable{"its_input_pipe", "printf x | timeout 10 \"$P\" 1<&0 2>\"$E\"; echo $? >\"$S\"",
                   "calculadora: a saída padrão não pôde ser escrita: descritor de arquivo inválido\n"},
        Unwritable{"another_pipes_read_end", ": | { printf 0x | \"$P\" 1<&3 2>\"$E\"; echo $? >\"$S\"; } 3<&0",
                   "calculadora: a saída padrão não pôde ser escrita: descritor de arquivo inválido\n"},
        // the limit the program's alone, and its error through a pipe, which no limit stops
        Unwritable{"over_the_file_size_limit",
                   "{ printf 0x | sh -c 'ulimit -f 0; exec \"$0\"' \"$P\" >\"$S.out\" 2>&3; echo $? >\"$S\"; } 3>&1 | "
                   "cat >\"$E\"",
                   "calculadora: a saída padrão não pôde ser escrita: arquivo grande demais\n"},
        Unwritable{"reader_gone_and_sigpipe_ignored",
                   "trap '' PIPE; yes 0s 2>/dev/null | { timeout 10 \"$P\" 2>\"$E\"; echo $? >\"$S\"; } | true", ""}),
    by_name);

// Checks the plain front end's output as it passes, keeping none of it: a
// sequence of pages, each of one line or more and then a line holding a
// single form feed.
class PageChecker {
 public:
  void feed(std::string_view text) {
    for (char c : text) {
      ++bytes_;
      if (fault_) continue;
      if (after_form_feed_) {
        after_form_feed_ = false;
        if (c != '\n') fault_ = bytes_;
        ++pages_;
        lines_ = 0;
        line_start_ = true;
        continue;
      }
      if (c == '\f') {
        if (!line_start_ || lines_ == 0) fault_ = bytes_;
        after_form_feed_ = true;
      } else if (c == '\n') {
        ++lines_;
      }
      line_start_ = c == '\n';
    }
  }

  // Empty when the text was pages up to its end, else where it went wrong.
  std::string fault() const {
    if (fault_) return "a form feed out of place at byte " + std::to_string(fault_);
    if (after_form_feed_ || lines_ > 0 || !line_start_) return "a page left unfinished at the end";
    return {};
  }
  std::size_t pages() const { return pages_; }
  std::size_t bytes() const { return bytes_; }

 private:
  std::size_t bytes_ = 0, pages_ = 0, lines_ = 0, fault_ = 0;
  bool line_start_ = true, after_form_feed_ = false;
};

struct Session {
  int status;
  std::size_t keys_taken;  // what the input pipe took; all of it at the end of input
  PageChecker output;
  long peak_kib;
};

// Runs the program on keys, writing them from another thread while this one
// checks the output, and returns its exit status and its peak resident set.
Session run_session(const std::string& keys) {
  Session s{-1, 0, {}, 0};
  std::optional<Child> child = spawn({program});
  if (!child) return s;
  // The smallest pipe, so that the keys it took tell how far the program read.
  fcntl(child->in, F_SETPIPE_SZ, 4096);
  std::thread writer([&] {
    for (std::size_t done = 0; done < keys.size();) {
      ssize_t n = write(child->in, keys.data() + done, std::min<std::size_t>(keys.size() - done, 4096));
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
      s.keys_taken = done;
    }
    close(child->in);
  });
  std::vector<char> buf(1 << 16);
  for (ssize_t n; (n = read(child->out, buf.data(), buf.size())) > 0;)
    s.output.feed({buf.data(), static_cast<std::size_t>(n)});
  close(child->out);
  writer.join();
  int status = 0;
  rusage usage{};
  if (wait4(child->pid, &status, 0, &usage) != child->pid) return s;
  s.status = exit_status(status);
  s.peak_kib = usage.ru_maxrss;
  return s;
}

// Keys of a long pseudo-random session. They come in groups: a key from
// the alphabet below; after a 7, 8 or 9, which opens a submenu at a main
// menu, another for the submenu's selection; then 's' or ESC. A selection
// and the Enter that ends a line are keys from the alphabet, so the key a
// repeat prompt gets is one of the two that keep the session going; any
// other ends every level back to the nearest submenu, and at the start-up
// menu the program. Ctrl+Z and Ctrl+D end all later number reads, so they
// come only in the last tenth.
std::string random_session(std::size_t count, std::uint32_t seed) {
  struct Weighted {
    std::string_view keys;  // none for any byte
    unsigned weight;        // of each key
    unsigned span() const { return weight * static_cast<unsigned>(std::max<std::size_t>(keys.size(), 1)); }
  };
  static constexpr Weighted alphabet[] = {
      {"0123456789", 10}, {"\n", 36}, {"\r", 24}, {"sx-. e\x1b", 3}, {"\b\x7f", 3}, {"\x1a\x04", 2}, {"", 2},
  };
  unsigned total = 0;
  for (const auto& w : alphabet) total += w.span();
  std::mt19937 random(seed);
  const std::size_t late = count - count / 10;
  std::string keys;
  auto draw = [&](bool escape) {
    for (;;) {
      unsigned pick = static_cast<unsigned>(random() % total);
      const Weighted* w = alphabet;
      for (; pick >= w->span(); ++w) pick -= w->span();
      char key = w->keys.empty() ? static_cast<char>(random() % 256) : w->keys[pick / w->weight];
      // Ctrl+C and Ctrl+\ would end the program at once
      bool held_back = key == '\x03' || key == '\x1c' || ((key == '\x1a' || key == '\x04') && keys.size() < late);
      if (!held_back && (escape || key != '\x1b')) return key;
    }
  };
  while (keys.size() < count) {
    char key = draw(true);
    keys += key;
    // ESC at a submenu's selection would leave the 's' or ESC after it to a
    // main menu's selection
    if (key >= '7' && key <= '9') keys += draw(false);
    keys += random() % 10 == 0 ? 's' : '\x1b';
  }
  keys.resize(count);
  return keys;
}

TEST(RandomKeys, AMillionThroughAPipeMakeWholePagesInMemoryThatDoesNotGrow) {
  std::vector<Session> runs;
  for (std::size_t count : {100'000u, 1'000'000u}) {
    SCOPED_TRACE(std::to_string(count) + " keys");
    const Session& s = runs.emplace_back(run_session(random_session(count, 20240601)));
    std::cout << count << " keys: status " << s.status << ", " << s.keys_taken << " taken by the pipe, "
              << s.output.pages() << " pages in " << s.output.bytes() << " bytes, peak resident set "
              << s.peak_kib << " KiB\n";
    EXPECT_TRUE(s.status == 0 || s.status == 255) << "status " << s.status;
    EXPECT_EQ(s.output.fault(), "");
    EXPECT_GT(s.output.pages(), count / 100);
    // a session ended early says nothing of what the keys after it would hold
    EXPECT_GE(s.keys_taken, count - count / 10);
  }
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer keeps freed memory in quarantine, so the resident set
  // grows with every allocation; its leak check stands in for this one.
  GTEST_SKIP() << "memory growth is not measured under AddressSanitizer";
#endif
  EXPECT_LE(runs[1].peak_kib, runs[0].peak_kib + 2048);
}

}  // namespace

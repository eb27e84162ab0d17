// How a session at a terminal ends: by its keys, by a signal from outside
// or with its terminal closed, by a fault, and stopped and continued, with
// its output there or elsewhere; each time the terminal given back as it
// was. Started with an argument, it answers and ends without taking the
// terminal at all.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tmux_terminal.h"

namespace {

using namespace end_to_end;

// SIGTSTP, and SIGTTIN and SIGTTOU sent as kill does, each a suspension.
// tmux starts the pane with the last two ignored, which its programs
// inherit; a shell at a terminal gives them their defaults.
class Suspended : public Terminal, public ::testing::WithParamInterface<int> {};

TEST_P(Suspended, ItGivesTheTerminalBackAndContinuedItTakesItAgain) {
  start(80, 25, "--default-signal=TTIN,TTOU LC_ALL=C.UTF-8");
  ASSERT_TRUE(until_screen(menu_view(), Place{1, 12}));
  pid_t pid = 0;
  ASSERT_TRUE(find_program(pid));
  ASSERT_EQ(kill(pid, GetParam()), 0);
  EXPECT_TRUE(until_modes_as_before());
  EXPECT_EQ(query("#{alternate_on}"), "0");
  ASSERT_EQ(kill(pid, SIGCONT), 0);
  EXPECT_TRUE(until_screen(menu_view(), Place{1, 12}));
  press({"0"});
  EXPECT_TRUE(until_screen(menu_view({{12, "Numero Inválido"}, {18, repeat_prompt}}), Place{29, 18}));
}

// As a job of its own in the terminal's foreground it stops, the shell
// sees it stopped, and the terminal is the shell's as before.
TEST_P(Suspended, AsAJobItStopsWithTheTerminalGivenBack) {
  start(80, 25, "LC_ALL=C.UTF-8", program, {.job_control = true});
  ASSERT_TRUE(until_screen(menu_view(), Place{1, 12}));
  pid_t pid = 0;
  ASSERT_TRUE(find_program(pid));
  ASSERT_EQ(kill(pid, GetParam()), 0);
  ASSERT_TRUE(until_end());
  EXPECT_EQ(recorded("status"), std::to_string(128 + GetParam())) << "the shell saw no stop";
  EXPECT_TRUE(until_state(pid, 'T'));
  expect_given_back();
  kill(pid, SIGKILL);
}

INSTANTIATE_TEST_SUITE_P(Signals, Suspended, ::testing::Values(SIGTSTP, SIGTTIN, SIGTTOU),
                         [](const auto& signal) { return std::string(sigabbrev_np(signal.param)); });

// A dumb terminal shows below the screen what was written while the
// program stood stopped: continued, it writes the screen again.
TEST_F(Terminal, OnADumbTerminalContinuedItWritesTheScreenAgain) {
  start(80, 25, "TERM=dumb LC_ALL=C.UTF-8");
  const std::string title = menu_view()[0];
  auto menus_written = [&] {
    Rows history = capture(true);
    return std::count(history.begin(), history.end(), title);
  };
  ASSERT_TRUE(until("the menu", [&] { return menus_written() == 1; }));
  pid_t pid = 0;
  ASSERT_TRUE(find_program(pid));
  ASSERT_EQ(kill(pid, SIGTSTP), 0);
  ASSERT_TRUE(until_modes_as_before());
  ASSERT_EQ(kill(pid, SIGCONT), 0);
  EXPECT_TRUE(until("the menu written again", [&] { return menus_written() == 2; }));
}

// With its output elsewhere the program leaves the keyboard's terminal as
// it is, and job control works as for any program: Ctrl+Z stops it, and
// in the background it stops before it reads.
struct OutputElsewhere {
  const char* name;
  const char* redirection;
};
void PrintTo(const OutputElsewhere& p, std::ostream* out) { *out << p.name; }

class KeyboardOnly : public Terminal, public ::testing::WithParamInterface<OutputElsewhere> {};

TEST_P(KeyboardOnly, CtrlZStopsItAndInTheBackgroundItReadsNothing) {
  start(80, 25, "LC_ALL=C.UTF-8", program, {.redirection = GetParam().redirection, .job_control = true});
  pid_t pid = 0;
  ASSERT_TRUE(find_program(pid));
  ASSERT_TRUE(until_state(pid, 'S'));
  press({"C-z"});
  ASSERT_TRUE(until_end());
  EXPECT_EQ(recorded("status"), std::to_string(128 + SIGTSTP)) << "the shell saw no stop";
  EXPECT_TRUE(modes_as_before());
  // Continued in the background, what is typed is the shell's: the
  // program stops at its next read, as SIGTTIN says.
  ASSERT_EQ(kill(-getpgid(pid), SIGCONT), 0);
  type("x");
  press({"Enter"});
  EXPECT_TRUE(until_state(pid, 'T'));
  kill(pid, SIGKILL);
}

INSTANTIATE_TEST_SUITE_P(Redirections, KeyboardOnly,
                         ::testing::Values(OutputElsewhere{"to_a_file", "> /dev/null"},
                                           OutputElsewhere{"to_a_pipe", "| cat > /dev/null"}),
                         by_name);

// Keys that bring the program to a wait, the key that ends it there, and
// what the terminal holds once it has ended.
struct Ending {
  const char* name;
  std::vector<std::string> keys;
  int wait_row;
  std::string wait_text;
  const char* last_key;
  int status;
  Rows last_screen;
};
void PrintTo(const Ending& p, std::ostream* out) { *out << p.name; }

class Ends : public Terminal, public ::testing::WithParamInterface<Ending> {};

TEST_P(Ends, RestoresTheTerminalAndLeavesTheLastScreen) {
  const Ending& e = GetParam();
  start();
  ASSERT_TRUE(until_screen(menu_view(), Place{1, 12}));
  press(e.keys);
  ASSERT_TRUE(until_row(e.wait_row, e.wait_text));
  press({e.last_key});
  ASSERT_TRUE(until_end());

  EXPECT_EQ(recorded("status"), std::to_string(e.status));
  EXPECT_TRUE(modes_as_before());
  EXPECT_TRUE(until_screen(e.last_screen));
  EXPECT_TRUE(until_title("(Inactive " + program_path() + ")"));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Ends,
    ::testing::Values(
        Ending{"ctrl_c_at_a_number", {"1"}, 13, " Digite o primeiro numero", "C-c", 255, at_first_number},
        Ending{"ctrl_backslash_at_a_number", {"1"}, 13, " Digite o primeiro numero", "C-\\", 255,
               at_first_number},
        Ending{"any_key_but_s_at_the_repeat_prompt", {"0"}, 18, repeat_prompt, "x", 0, Rows(25)},
        // a last screen on all 25 rows gives its first to the terminal's
        // history, so that the prompt comes on a row of its own
        Ending{"ctrl_c_with_the_cursor_on_row_25", past_the_view, 25, "7", "C-c", 255,
               view_from(past_the_view_buffer(), 3)}),
    by_name);

// A cut sequence and a Ctrl+C in one write: the Ctrl+C ends what was cut
// and then the program.
struct CutBeforeCtrlC {
  const char* name;
  std::vector<std::string> bytes;  // in hex, for tmux
};
void PrintTo(const CutBeforeCtrlC& p, std::ostream* out) { *out << p.name; }

class CutSequence : public Terminal, public ::testing::WithParamInterface<CutBeforeCtrlC> {};

TEST_P(CutSequence, AndCtrlCInOneWriteEndTheProgram) {
  start();
  ASSERT_TRUE(until_screen(menu_view(), Place{1, 12}));
  press({"1"});
  ASSERT_TRUE(until_row(13, " Digite o primeiro numero"));
  std::vector<std::string> args = {"send-keys", "-t", "calc", "-H"};
  args.insert(args.end(), GetParam().bytes.begin(), GetParam().bytes.end());
  tmux(args);
  ASSERT_TRUE(until_end());
  EXPECT_EQ(recorded("status"), "255");
}

INSTANTIATE_TEST_SUITE_P(Sequences, CutSequence,
                         ::testing::Values(CutBeforeCtrlC{"ss3", {"1b", "4f", "03"}},
                                           CutBeforeCtrlC{"csi", {"1b", "5b", "31", "3b", "03"}},
                                           CutBeforeCtrlC{"utf8_character", {"e2", "80", "03"}}),
                         by_name);

// An argument is answered with no front end: the terminal's modes, screen
// and title stay as they were, with only the answer's line on it.
struct Argument {
  const char* name;
  const char* argument;
  int status;
  std::string line;
};
void PrintTo(const Argument& p, std::ostream* out) { *out << p.name; }

class Arguments : public Terminal, public ::testing::WithParamInterface<Argument> {};

TEST_P(Arguments, AreAnsweredWithoutTheTerminal) {
  start(80, 25, "LC_ALL=C.UTF-8", program, {.arguments = GetParam().argument});
  ASSERT_TRUE(until_end());
  EXPECT_EQ(recorded("status"), std::to_string(GetParam().status));
  EXPECT_TRUE(modes_as_before());
  Rows want(25);
  want[0] = GetParam().line;
  EXPECT_TRUE(until_screen(want, Place{1, 2}));
  EXPECT_EQ(query("#{pane_title}").find(program_path()), std::string::npos) << query("#{pane_title}");
}

INSTANTIATE_TEST_SUITE_P(
    OneEach, Arguments,
    ::testing::Values(Argument{"unknown", "--x", 2, "calculadora: opção desconhecida: --x (veja \"calculadora --help\")"},
                      Argument{"version", "--version", 0, "calculadora " CALCULADORA_VERSION}),
    by_name);

// Keys that bring the program to a wait, and how it is stopped there from
// outside: a signal sent to it, or its terminal closed.
struct Stop {
  const char* name;
  std::vector<std::string> keys;
  int wait_row;
  std::string wait_text;
  int signal;           // sent with kill(2), or 0
  const char* closing;  // else the tmux command that closes the terminal
  std::optional<Rows> last_screen;  // none where the terminal goes, or need not stay, with the program
};
void PrintTo(const Stop& p, std::ostream* out) { *out << p.name; }

class Stops : public Terminal, public ::testing::WithParamInterface<Stop> {
 protected:
  // A closed terminal takes the pane's shell with it, and the program left
  // behind goes to the nearest subreaper: this process, which reaps it at
  // once, where init might leave a zombie for a while.
  void SetUp() override {
    Terminal::SetUp();
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  }
  void TearDown() override {
    Terminal::TearDown();
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    prctl(PR_SET_CHILD_SUBREAPER, 0);
  }
};

TEST_P(Stops, EndsRestoringTheTerminalAndLeavesNoProcess) {
  const Stop& e = GetParam();
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer takes the faults of the program built with it
  if (e.signal == SIGSEGV) GTEST_SKIP() << "a fault goes to AddressSanitizer";
#endif
  start();
  ASSERT_TRUE(until_screen(menu_view(), Place{1, 12}));
  if (!e.keys.empty()) press(e.keys);
  ASSERT_TRUE(until_row(e.wait_row, e.wait_text));
  pid_t pid = 0;
  ASSERT_TRUE(find_program(pid));

  if (e.signal) {
    ASSERT_EQ(kill(pid, e.signal), 0);
    ASSERT_TRUE(until_end());
    EXPECT_EQ(recorded("status"), std::to_string(status_after(e.signal)));
    expect_given_back();
    EXPECT_TRUE(until_title("(Inactive " + program_path() + ")"));
  } else {
    tmux({e.closing, "-t", "calc"});
  }
  if (e.last_screen) {
    EXPECT_TRUE(until_screen(*e.last_screen));
  }
  EXPECT_TRUE(until_gone(pid));
}

INSTANTIATE_TEST_SUITE_P(
    FromOutside, Stops,
    ::testing::Values(
        Stop{"sigint_at_a_number", {"1"}, 13, " Digite o primeiro numero", SIGINT, nullptr, at_first_number},
        Stop{"sigint_at_the_repeat_prompt", {"0"}, 18, repeat_prompt, SIGINT, nullptr, refused},
        Stop{"sigterm_at_the_menu", {}, 1, menu_view()[0], SIGTERM, nullptr, menu_view()},
        Stop{"sigquit_at_a_number", {"1"}, 13, " Digite o primeiro numero", SIGQUIT, nullptr, at_first_number},
        // a signal's own end: the shell says so under the last screen
        Stop{"sigusr1_at_a_number", {"1"}, 13, " Digite o primeiro numero", SIGUSR1, nullptr, std::nullopt},
        Stop{"sigusr2_at_the_menu", {}, 1, menu_view()[0], SIGUSR2, nullptr, std::nullopt},
        Stop{"sigalrm_at_the_repeat_prompt", {"0"}, 18, repeat_prompt, SIGALRM, nullptr, std::nullopt},
        Stop{"sigpipe_at_a_number", {"1"}, 13, " Digite o primeiro numero", SIGPIPE, nullptr, std::nullopt},
        Stop{"sigsegv_at_the_menu", {}, 1, menu_view()[0], SIGSEGV, nullptr, std::nullopt},
        Stop{"sigterm_with_the_cursor_on_row_25", past_the_view, 25, "7", SIGTERM, nullptr,
             view_from(past_the_view_buffer(), 3)},
        Stop{"sighup_at_a_number", {"1"}, 13, " Digite o primeiro numero", SIGHUP, nullptr, std::nullopt},
        // the last of the real-time signals, the edge of their range
        Stop{"sigrtmax_at_a_number", {"1"}, 13, " Digite o primeiro numero", SIGRTMAX, nullptr, std::nullopt},
        Stop{"pane_killed_at_a_number", {"1"}, 13, " Digite o primeiro numero", 0, "kill-pane", std::nullopt},
        Stop{"window_killed_at_the_repeat_prompt", {"0"}, 18, repeat_prompt, 0, "kill-window", std::nullopt}),
    by_name);

// Faults: each gives the terminal back before the program ends with it.
// AddressSanitizer takes the faults of the program built with it, and
// reserves more address space than a limit leaves.
class Faults : public Terminal {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "faults and address space go to AddressSanitizer";
#endif
    Terminal::SetUp();
  }
};

TEST_F(Faults, AStackOverflowGivesTheTerminalBack) {
  start(80, 25, "LC_ALL=C.UTF-8", program, {.limits = "ulimit -s 128"});
  ASSERT_TRUE(until_screen(menu_view(), Place{1, 12}));
  // each 7 opens a submenu and each ESC a main menu over it, deeper than
  // the stack goes
  std::vector<std::string> args = {"send-keys", "-t", "calc", "-H"};
  for (int i = 0; i < 850; ++i) args.insert(args.end(), {"37", "1b"});
  tmux(args);
  ASSERT_TRUE(until_end());
  EXPECT_EQ(recorded("status"), std::to_string(128 + SIGSEGV));
  expect_given_back();
}

TEST_F(Faults, UnderALongPathTheTitleSequenceEndsWhole) {
  const fs::path folder = dir_ / std::string(200, 'p');
  fs::create_directory(folder);
  fs::copy_file(program, folder / "calculadora");
  const std::string path = (folder / "calculadora").string();
  start(80, 25, "LC_ALL=C.UTF-8", path);
  ASSERT_TRUE(until_screen(menu_view(), Place{1, 12}));
  pid_t pid = 0;
  ASSERT_TRUE(find_program(pid, path));
  ASSERT_EQ(kill(pid, SIGSEGV), 0);
  ASSERT_TRUE(until_end());
  EXPECT_EQ(recorded("status"), std::to_string(128 + SIGSEGV));
  EXPECT_TRUE(until_title("(Inactive " + path + ")"));
  expect_given_back();
}

// Out of memory, wherever it comes: the terminal given back first, then
// one plain line that says so, and SIGABRT's end. Where it comes depends on
// the build, so the limit goes down from one the program runs under until
// one runs it out of memory; every end on the way gives the terminal back.
TEST_F(Faults, OutOfMemoryEndsWithOneLineAndTheTerminalBack) {
  bool ran_out = false;
  for (int limit_kib = 3400; limit_kib >= 2400 && !ran_out; limit_kib -= 25) {
    SCOPED_TRACE("ulimit -v " + std::to_string(limit_kib));
    TearDown();
    Terminal::SetUp();
    const std::string errors = (dir_ / "errors").string();
    // its errors alone: the shell's word on how it ended goes to the terminal
    start(80, 25, "LC_ALL=C.UTF-8", program,
          {.limits = "ulimit -v " + std::to_string(limit_kib) + "; exec 2> \"" + errors + "\""});
    ASSERT_TRUE(until("the menu or the end", [&] { return fs::exists(dir_ / "ended") || !capture()[0].empty(); }));
    if (!fs::exists(dir_ / "ended")) {
      press({"1"});
      type(std::string(600, '7'));
      press({"C-c"});
      ASSERT_TRUE(until_end());
    }
    std::ifstream in(errors);
    std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ran_out = said.starts_with("calculadora: mem");
    if (ran_out) {
      EXPECT_TRUE(said == "calculadora: memória esgotada\n" || said == "calculadora: memoria esgotada\n") << said;
      EXPECT_EQ(recorded("status"), std::to_string(128 + SIGABRT));
    } else {
      // what else ends it: the stack that cannot grow, or Ctrl+C
      EXPECT_EQ(said, "");
      EXPECT_TRUE(recorded("status") == std::to_string(128 + SIGSEGV) || recorded("status") == "255")
          << recorded("status");
    }
    expect_given_back();
  }
  EXPECT_TRUE(ran_out) << "no limit ran the program out of memory";
}

}  // namespace

// How a session at a terminal ends: by its keys, by a signal from outside
// or with its terminal closed, and stopped and continued; each time the
// terminal given back as it was.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <optional>
#include <string>
#include <vector>

#include "tmux_terminal.h"

namespace {

using namespace end_to_end;

TEST_F(Terminal, StoppedItGivesTheTerminalBackAndContinuedItTakesItAgain) {
  start();
  ASSERT_TRUE(until_screen(menu_view(), Place{1, 12}));
  pid_t pid = 0;
  ASSERT_TRUE(find_program(pid));
  auto modes = [&] {
    return run({"sh", "-c", "stty -g < " + query("#{pane_tty}")}).text;
  };
  ASSERT_EQ(kill(pid, SIGTSTP), 0);
  EXPECT_TRUE(until("the modes as they were", [&] { return modes() == recorded("before") + "\n"; }));
  EXPECT_EQ(query("#{alternate_on}"), "0");
  ASSERT_EQ(kill(pid, SIGCONT), 0);
  EXPECT_TRUE(until_screen(menu_view(), Place{1, 12}));
  press({"0"});
  EXPECT_TRUE(until_screen(menu_view({{12, "Numero Inválido"}, {18, repeat_prompt}}), Place{29, 18}));
}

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
  EXPECT_NE(recorded("before"), "");
  EXPECT_EQ(recorded("after"), recorded("before"));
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
    [](const auto& info) { return std::string(info.param.name); });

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
    // the four that end as Ctrl+C does give 255; the others their own end
    bool as_ctrl_c = e.signal == SIGINT || e.signal == SIGTERM || e.signal == SIGHUP || e.signal == SIGQUIT;
    EXPECT_EQ(recorded("status"), std::to_string(as_ctrl_c ? 255 : 128 + e.signal));
    EXPECT_NE(recorded("before"), "");
    EXPECT_EQ(recorded("after"), recorded("before"));
    EXPECT_EQ(query("#{cursor_flag}"), "1") << "the cursor was left hidden";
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
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

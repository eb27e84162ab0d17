// The built program as its users run it: in a real terminal, driven through
// tmux, and through a pipe.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "main_menu_rows.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string program = CALCULADORA;

// The program titles the terminal with the path the kernel reports for it.
std::string program_path() { return fs::canonical(program).string(); }

// Rows of a screen as UTF-8 text without trailing blanks, the first row first.
using Rows = std::vector<std::string>;
// Column and row, counted from 1.
using Place = std::pair<int, int>;

const std::string credit = std::string(49, ' ') + "Autor:Equipe Calculadora";
const std::string repeat_prompt = std::string(10, ' ') + "S - nova consulta";

// The 25-row view at the start-up menu, with rows (counted from 1) replaced.
Rows menu_view(std::vector<std::pair<int, std::string>> changes = {}) {
  Rows v(std::begin(main_menu_rows), std::end(main_menu_rows));
  v.resize(25);
  v[23] = credit;
  for (auto& [row, text] : changes) v[row - 1] = text;
  return v;
}

// Item 1 answered with fourteen empty Enters, each a row further down as
// scanf's, and a 7: the output runs two rows past the view and the cursor
// waits on row 25, after the 7.
const std::vector<std::string> past_the_view = {"1",     "Enter", "Enter", "Enter", "Enter", "Enter",
                                                "Enter", "Enter", "Enter", "Enter", "Enter", "Enter",
                                                "Enter", "Enter", "Enter", "7"};

// The buffer rows those keys leave, 27 of them.
Rows past_the_view_buffer() {
  Rows b = menu_view();
  b.resize(27);
  b[12] = " Digite o primeiro numero";
  b[26] = "7";
  return b;  // the new rows pass over the credit without clearing it
}

// The 25 buffer rows from top on.
Rows view_from(const Rows& buffer, int top) {
  Rows v;
  for (int r = top; r < top + 25; ++r) v.push_back(r < static_cast<int>(buffer.size()) ? buffer[r] : "");
  return v;
}

std::string trim_right(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The count characters of a UTF-8 row from column first (from 0) on.
std::string columns(const std::string& utf8, int first, int count) {
  std::string out;
  int column = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t length = 1;
    while (i + length < utf8.size() && (static_cast<unsigned char>(utf8[i + length]) & 0xC0) == 0x80)
      ++length;
    if (column >= first && column < first + count) out += utf8.substr(i, length);
    i += length;
    ++column;
  }
  return trim_right(out);
}

std::string numbered(const Rows& rows, const Rows* want = nullptr) {
  std::ostringstream out;
  for (std::size_t r = 0; r < rows.size() || (want && r < want->size()); ++r) {
    std::string got = r < rows.size() ? rows[r] : "";
    out << (r < 9 ? " " : "") << r + 1 << '|' << got << '\n';
    if (want && (r >= want->size() || (*want)[r] != got))
      out << "want|" << (r < want->size() ? (*want)[r] : "") << '\n';
  }
  return out.str();
}

// The environment of the processes the tests start: a UTF-8 locale, and no
// tmux of the one running the tests.
std::vector<std::string> child_environment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string_view v(*e);
    if (v.starts_with("TMUX") || v.starts_with("LC_") || v.starts_with("LANG=")) continue;
    env.emplace_back(v);
  }
  env.push_back("LC_ALL=C.UTF-8");
  return env;
}

struct Output {
  int status;
  std::string text;
};

// A started process with a pipe to its standard input and one from its
// standard output.
struct Child {
  pid_t pid;
  int in, out;
};

std::optional<Child> spawn(const std::vector<std::string>& argv) {
  static const std::vector<std::string> env = child_environment();
  std::vector<char*> args, envp;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0) return std::nullopt;
  if (pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    execvpe(args[0], args.data(), envp.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  signal(SIGPIPE, SIG_IGN);  // a program that stops reading early must not end the tests
  return Child{pid, in[1], out[0]};
}

int exit_status(int wait_status) {
  return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
}

// Runs argv with input as its standard input and returns its exit status and
// standard output.
Output run(const std::vector<std::string>& argv, const std::string& input = "") {
  std::optional<Child> child = spawn(argv);
  if (!child) return {-1, "pipe failed"};
  for (std::size_t done = 0; done < input.size();) {
    ssize_t n = write(child->in, input.data() + done, input.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  close(child->in);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(child->out, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  close(child->out);
  int status = 0;
  if (child->pid < 0 || waitpid(child->pid, &status, 0) != child->pid) return {-1, text};
  return {exit_status(status), text};
}

// The program in a terminal of its own: a private tmux server whose one pane
// runs it, recording the terminal's modes before and after and its exit status.
class Terminal : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/calculadora-tmux-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    // The dead pane keeps the last screen; with no status line and no
    // message of its own it covers none of it.
    std::ofstream(dir_ / "tmux.conf") << "set -g remain-on-exit on\n"
                                         "set -g remain-on-exit-format ''\n"
                                         "set -g default-terminal screen\n"
                                         "set -g status off\n";
  }

  void TearDown() override {
    if (started_) tmux({"kill-server"});
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // environment: env's arguments before the program.
  void start(int width = 80, int height = 25, const std::string& environment = "LC_ALL=C.UTF-8",
             const std::string& program = ::program) {
    const std::string d = dir_.string();
    ASSERT_EQ((d + program).find_first_of("'\"$`\\"), std::string::npos) << "a path sh would misread";
    // After the program the pane stays alive, so that the terminal's state
    // as the program left it can still be asked for. The pane runs sh
    // itself, not through the caller's $SHELL, so the program is its child
    // whatever that shell is.
    std::string script = "stty -g > \"" + d + "/before\"; env " + environment + " \"" + program +
                         "\"; echo $? > \"" + d + "/status\"; stty -g > \"" + d + "/after\"; touch \"" + d +
                         "/ended\"; exec sleep 600";
    height_ = height;
    started_ = true;
    Output o = tmux({"new-session", "-d", "-s", "calc", "-x", std::to_string(width), "-y",
                     std::to_string(height), "--", "sh", "-c", script});
    ASSERT_EQ(o.status, 0) << "tmux could not start: " << o.text;
  }

  Output tmux(std::vector<std::string> args) {
    args.insert(args.begin(), {"tmux", "-S", (dir_ / "socket").string(), "-f", (dir_ / "tmux.conf").string()});
    return run(args);
  }

  // Keys by tmux's names: "Enter", "Escape", "C-c", "Up"; other words go as typed.
  void press(const std::vector<std::string>& keys) {
    std::vector<std::string> args = {"send-keys", "-t", "calc"};
    args.insert(args.end(), keys.begin(), keys.end());
    tmux(args);
  }
  void type(const std::string& text) { tmux({"send-keys", "-t", "calc", "-l", text}); }

  std::string query(const std::string& format) {
    std::string s = tmux({"display", "-p", "-t", "calc", format}).text;
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
  }

  Rows capture(bool with_history = false) {
    std::vector<std::string> args = {"capture-pane", "-p", "-t", "calc"};
    if (with_history) args.insert(args.end(), {"-S", "-"});
    std::istringstream text(tmux(args).text);
    Rows rows;
    for (std::string line; std::getline(text, line);) rows.push_back(trim_right(line));
    if (!with_history) rows.resize(height_);
    return last_ = rows;
  }

  Place cursor() {
    std::istringstream in(query("#{cursor_x} #{cursor_y}"));
    int x = -1, y = -1;
    in >> x >> y;
    return {x + 1, y + 1};
  }

  std::string recorded(const char* name) {
    std::ifstream in(dir_ / name);
    std::string s;
    std::getline(in, s);
    return s;
  }

  // Polls ok until it holds; after 10 s fails with the last screen seen.
  ::testing::AssertionResult until(const std::string& what, const std::function<bool()>& ok,
                                   const Rows* want = nullptr) {
    auto give_up = Clock::now() + 10s;
    while (!ok()) {
      if (Clock::now() > give_up) {
        return ::testing::AssertionFailure() << "no " << what << " within 10 s; the screen, cursor at ("
                                             << cursor().first << ", " << cursor().second << "):\n"
                                             << numbered(last_, want);
      }
      std::this_thread::sleep_for(20ms);
    }
    return ::testing::AssertionSuccess();
  }

  ::testing::AssertionResult until_row(int row, const std::string& text) {
    return until("row " + std::to_string(row) + " \"" + text + "\"",
                 [&] { return capture().at(row - 1) == text; });
  }

  ::testing::AssertionResult until_screen(const Rows& want, std::optional<Place> at = std::nullopt) {
    std::string what = "screen as wanted";
    if (at) what += ", cursor at (" + std::to_string(at->first) + ", " + std::to_string(at->second) + "),";
    return until(what, [&] { return capture() == want && (!at || cursor() == *at); }, &want);
  }

  ::testing::AssertionResult until_end() {
    return until("end of the program", [&] { return fs::exists(dir_ / "ended"); });
  }

  ::testing::AssertionResult until_title(const std::string& title) {
    return until("title \"" + title + "\"", [&] { return query("#{pane_title}") == title; });
  }

  // The terminal shows a window of the view that holds the cursor, with the
  // cursor at its place in it.
  ::testing::AssertionResult until_part_of(const Rows& view, Place at, int width, int height) {
    Rows want;
    return until(
        "part of the view with the cursor",
        [&] {
          Rows got = capture();
          auto [x, y] = cursor();
          int first_column = at.first - x, first_row = at.second - y;
          if (first_column < 0 || first_column > 80 - width || first_row < 0 || first_row > 25 - height)
            return false;
          want.clear();
          for (int r = 0; r < height; ++r) want.push_back(columns(view[first_row + r], first_column, width));
          return got == want;
        },
        &want);
  }

  void resize(int width, int height) {
    height_ = height;
    tmux({"resize-window", "-t", "calc", "-x", std::to_string(width), "-y", std::to_string(height)});
  }

  // The program's process: the child of the pane's shell once it runs the
  // program (before that it is env).
  ::testing::AssertionResult find_program(pid_t& pid) {
    const std::string shell = query("#{pane_pid}"), path = program_path();
    return until("process of the program under shell " + shell, [&] {
      std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
      for (pid_t child; children >> child;) {
        std::error_code error;
        if (fs::read_symlink("/proc/" + std::to_string(child) + "/exe", error) == path) {
          pid = child;
          return true;
        }
      }
      return false;
    });
  }

  // A program that outlived its shell is a child of this process (see
  // Stops), and its id goes only once it is reaped.
  ::testing::AssertionResult until_gone(pid_t pid) {
    return until("end of process " + std::to_string(pid), [&] {
      waitpid(pid, nullptr, WNOHANG);
      return kill(pid, 0) == -1 && errno == ESRCH;
    });
  }

  fs::path dir_;
  bool started_ = false;
  int height_ = 25;
  Rows last_;
};

TEST_F(Terminal, DrawsTheMenuInUtf8AndMultipliesUnderItsPathAsTitle) {
  start();
  ASSERT_TRUE(until_screen(menu_view(), Place{1, 12}));
  EXPECT_TRUE(until_title(program_path()));

  press({"1"});
  ASSERT_TRUE(until_row(13, " Digite o primeiro numero"));
  type("2.5");
  press({"Enter"});
  ASSERT_TRUE(until_row(14, " Digite o segundo numero"));
  type("4");
  press({"Enter"});
  EXPECT_TRUE(until_screen(menu_view({{13, " Digite o primeiro numero 2.5"},
                                      {14, " Digite o segundo numero 4"},
                                      {15, " Resultado=     10.00"},
                                      {18, repeat_prompt}}),
                           Place{29, 18}));
}

class EndOfInput : public Terminal, public ::testing::WithParamInterface<const char*> {};

TEST_P(EndOfInput, AtANumberSaysWhatHappenedAndWhatIsLeft) {
  start();
  ASSERT_TRUE(until_screen(menu_view(), Place{1, 12}));
  press({"1", GetParam()});
  const Rows ended = menu_view({{13, " Digite o primeiro numero"},
                                {14, " Fim da entrada: não dá mais para digitar números nesta sessão."},
                                {15, " Os menus ainda respondem às teclas; Ctrl+C encerra o programa."},
                                {18, repeat_prompt}});
  ASSERT_TRUE(until_screen(ended, Place{29, 18}));
  // the menus still answer, and every number read finds the end at once
  press({"s", "3"});
  EXPECT_TRUE(until_screen(ended, Place{29, 18}));
}

INSTANTIATE_TEST_SUITE_P(Keys, EndOfInput, ::testing::Values("C-z", "C-d"),
                         [](const auto& info) { return std::string(info.param) == "C-z" ? "ctrl_z" : "ctrl_d"; });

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

TEST_F(Terminal, BadBytesLoseOnlyThemselves) {
  start();
  ASSERT_TRUE(until_screen(menu_view(), Place{1, 12}));
  press({"1"});
  tmux({"send-keys", "-t", "calc", "-H", "31", "32", "ff", "33", "34", "35", "36"});
  ASSERT_TRUE(until_row(13, " Digite o primeiro numero 123456"));
  // a digit with no Latin-1 form shows as '?', and the number is refused
  press({"Enter", "4", "Enter", "s", "1"});
  type("\xEF\xBC\x91");
  ASSERT_TRUE(until_row(13, " Digite o primeiro numero ?"));
  press({"Enter"});
  ASSERT_TRUE(until_row(13, " Valor inválido, digite o primeiro numero (por exemplo 2,5):"));
  // a bad byte and Ctrl+C in one write: the Ctrl+C still ends it
  tmux({"send-keys", "-t", "calc", "-H", "ff", "03"});
  ASSERT_TRUE(until_end());
  EXPECT_EQ(recorded("status"), "255");
}

TEST_F(Terminal, APathWithControlsDrawsNoneOfThem) {
  // a folder named to ring, clear the screen, paint red and set the title
  const fs::path folder = dir_ / "a\x1b[2Jb\x07" "c\x1b]0;x\x1b[31m";
  fs::create_directory(folder);
  fs::copy_file(program, folder / "calculadora");
  start(80, 25, "LC_ALL=C.UTF-8", (folder / "calculadora").string());
  EXPECT_TRUE(until_screen(menu_view(), Place{1, 12}));
  EXPECT_TRUE(until_title((dir_ / "a?[2Jb?c?]0;x?[31m" / "calculadora").string())) << query("#{pane_title}");
  EXPECT_EQ(query("#{window_bell_flag}"), "0");
}

TEST_F(Terminal, EscAtTheMenuRingsAndIsRefusedAtOnce) {
  start();
  ASSERT_TRUE(until_screen(menu_view(), Place{1, 12}));
  ASSERT_EQ(query("#{window_bell_flag}"), "0");

  auto sent = Clock::now();
  press({"Escape"});
  ASSERT_TRUE(until_row(12, "Numero Inválido"));
  // Left to its default, ncurses would hold a lone ESC for a second in case
  // a key's sequence follows.
  EXPECT_LT(Clock::now() - sent, 600ms);
  EXPECT_TRUE(until("bell", [&] { return query("#{window_bell_flag}") == "1"; }));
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

const Rows at_first_number = menu_view({{13, " Digite o primeiro numero"}});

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

const Rows refused = menu_view({{12, "Numero Inválido"}, {18, repeat_prompt}});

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

// Scrolling keys, and the buffer row they bring to the top of the view.
struct Scroll {
  const char* name;
  std::vector<std::string> keys;
  int top;
};
void PrintTo(const Scroll& p, std::ostream* out) { *out << p.name; }

class Scrolls : public Terminal, public ::testing::WithParamInterface<Scroll> {};

TEST_P(Scrolls, TheViewMovesOverTheBufferUntilTheNextKey) {
  start();
  ASSERT_TRUE(until_screen(menu_view(), Place{1, 12}));
  press(past_the_view);
  Rows buffer = past_the_view_buffer();
  ASSERT_TRUE(until_screen(view_from(buffer, 2), Place{2, 25}));

  press(GetParam().keys);
  ASSERT_TRUE(until_screen(view_from(buffer, GetParam().top)));

  type("2");
  buffer.back() = "72";
  EXPECT_TRUE(until_screen(view_from(buffer, 2), Place{3, 25}));
}

INSTANTIATE_TEST_SUITE_P(Keys, Scrolls,
                         ::testing::Values(Scroll{"up_a_row", {"Up"}, 1},
                                           Scroll{"up_to_the_menu_title", {"Up", "Up"}, 0},
                                           Scroll{"page_up_stops_at_the_first_row", {"PPage"}, 0},
                                           Scroll{"down_after_page_up", {"PPage", "Down"}, 1},
                                           Scroll{"page_down_stops_at_the_last_output", {"PPage", "NPage", "NPage"}, 2},
                                           Scroll{"down_stops_at_the_last_output", {"Down"}, 2},
                                           Scroll{"home_to_the_first_row", {"Home"}, 0},
                                           Scroll{"end_back_to_the_cursor", {"Up", "Up", "End"}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Size {
  const char* name;
  int width, height;
};
void PrintTo(const Size& p, std::ostream* out) { *out << p.name; }

class SmallTerminal : public Terminal, public ::testing::WithParamInterface<Size> {
 protected:
  ::testing::AssertionResult until_part_of(const Rows& view, Place at) {
    return Terminal::until_part_of(view, at, GetParam().width, GetParam().height);
  }
};

TEST_P(SmallTerminal, ShowsThePartOfTheViewWithTheCursor) {
  start(GetParam().width, GetParam().height);
  ASSERT_TRUE(until_part_of(menu_view(), {1, 12}));
  press({"0"});
  ASSERT_TRUE(until_part_of(menu_view({{12, "Numero Inválido"}, {18, repeat_prompt}}), {29, 18}));
  press({"s"});
  ASSERT_TRUE(until_part_of(menu_view(), {1, 12}));
  press(past_the_view);
  EXPECT_TRUE(until_part_of(view_from(past_the_view_buffer(), 2), {2, 25}));
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmallTerminal,
                         ::testing::Values(Size{"one_row_short", 80, 24}, Size{"narrow_and_low", 30, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

class FullOrOneRowShort : public SmallTerminal {};

TEST_P(FullOrOneRowShort, RefusedEntriesKeepTheRowsOfARightFirstEntry) {
  start(GetParam().width, GetParam().height);
  press({"3"});
  ASSERT_TRUE(until_part_of(menu_view({{13, " Digite o primeiro numero"}}), {27, 13}));
  for (const char* entry : {"abc", "xyz"}) {
    type(entry);
    press({"Enter"});
  }
  const std::string refused = " Valor inválido, digite o primeiro numero (por exemplo 2,5):";
  ASSERT_TRUE(until_part_of(menu_view({{13, refused}}), {62, 13}));
  type("2,5");
  press({"Enter"});
  type("4");
  press({"Enter"});
  EXPECT_TRUE(until_part_of(menu_view({{13, refused + " 2,5"},
                                       {14, " Digite o segundo numero 4"},
                                       {15, " Resultado =       6.50"},
                                       {18, repeat_prompt}}),
                            {29, 18}));
}

TEST_P(FullOrOneRowShort, TheShellPromptGetsARowOfItsOwnAfterTheEnd) {
  start(GetParam().width, GetParam().height);
  ASSERT_TRUE(until_part_of(menu_view(), {1, 12}));
  press({"C-c"});
  ASSERT_TRUE(until_end());
  // the credit stood on the last row of an 80 by 24 terminal
  Rows last = menu_view();
  last.resize(24);
  if (GetParam().height == 24) last.erase(last.begin());
  last.resize(GetParam().height);
  EXPECT_TRUE(until_screen(last));
  EXPECT_EQ(recorded("status"), "255");
}

INSTANTIATE_TEST_SUITE_P(Sizes, FullOrOneRowShort,
                         ::testing::Values(Size{"full", 80, 25}, Size{"one_row_short", 80, 24}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Terminal, ResizedWhileWaitingRedrawsAtOnceAndLosesNothing) {
  start();
  ASSERT_TRUE(until_screen(menu_view(), Place{1, 12}));
  press(past_the_view);
  // the 7 made a number that takes the cursor past column 60, so that a
  // narrow terminal shows a part of the view further right than tmux would keep
  const std::string digits = "." + std::string(62, '0');
  type(digits);
  Rows buffer = past_the_view_buffer();
  buffer.back() += digits;
  const Rows view = view_from(buffer, 2);
  const Place at{65, 25};
  ASSERT_TRUE(until_screen(view, at));

  // Each size from the one before: what tmux keeps of the old screen is
  // never the new one, so no key may come before the check.
  for (auto [width, height] : {std::pair{60, 20}, {80, 24}, {100, 30}, {80, 25}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    resize(width, height);
    if (width >= 80 && height >= 25) {
      Rows top_left = view;
      top_left.resize(height);
      EXPECT_TRUE(until_screen(top_left, at));
    } else {
      EXPECT_TRUE(until_part_of(view, at, width, height));
    }
  }

  press({"Enter"});
  type("4");
  press({"Enter"});
  buffer.push_back(" Digite o segundo numero 4");
  buffer.push_back(" Resultado=     28.00");
  buffer[4 + 17] = repeat_prompt;
  EXPECT_TRUE(until_screen(view_from(buffer, 4), Place{29, 18}));
}

// Terminals without a description the program can use: TERM unset, empty
// or unknown to terminfo, drawn with the ANSI controls; dumb, written as
// lines; and sizes in the environment that are none.
struct Undescribed {
  const char* name;
  const char* environment;
  bool as_lines;
};
void PrintTo(const Undescribed& p, std::ostream* out) { *out << p.name; }

class WithoutDescription : public Terminal, public ::testing::WithParamInterface<Undescribed> {};

TEST_P(WithoutDescription, IsStillATerminal) {
  start(80, 25, GetParam().environment + std::string(" LC_ALL=C.UTF-8"));
  // the menu, before any key
  Rows menu = menu_view();
  if (GetParam().as_lines) {
    ASSERT_TRUE(until("the menu as lines", [&] {
      Rows got = capture(true);
      return std::search(got.begin(), got.end(), menu.begin(), menu.begin() + 11) != got.end();
    }));
  } else {
    ASSERT_TRUE(until_screen(menu, Place{1, 12}));
  }
  press({"1"});
  type("2,5");
  press({"Enter"});
  type("4");
  press({"Enter"});
  EXPECT_TRUE(until("the product", [&] {
    Rows got = capture(true);
    return std::find(got.begin(), got.end(), " Resultado=     10.00") != got.end();
  }));
  press({"C-c"});
  ASSERT_TRUE(until_end());
  EXPECT_EQ(recorded("status"), "255");
  EXPECT_EQ(recorded("after"), recorded("before"));
}

INSTANTIATE_TEST_SUITE_P(Types, WithoutDescription,
                         ::testing::Values(Undescribed{"unset", "-u TERM", false},
                                           Undescribed{"empty", "TERM=", false},
                                           Undescribed{"unknown", "TERM=unknown-xyz", false},
                                           Undescribed{"dumb", "TERM=dumb", true},
                                           Undescribed{"absurd_size", "TERM=screen LINES=0 COLUMNS=-7", false},
                                           Undescribed{"huge_size", "TERM=screen LINES=99999999 COLUMNS=3", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The locale as env sets it, and the title row it gives on the terminal and
// through a pipe.
struct Locale {
  const char* name;
  const char* environment;
  const char* title;
};
void PrintTo(const Locale& p, std::ostream* out) { *out << p.name; }

const char* const accented = "                    Escolha a operação";
const char* const plain_ascii = "                    Escolha a operacao";

const Locale locales[] = {
    {"none_set", "-u LC_ALL -u LANG -u LC_CTYPE", accented},
    {"lang_c", "-u LC_ALL -u LC_CTYPE LANG=C", accented},
    {"lc_ctype_posix", "-u LC_ALL -u LANG LC_CTYPE=POSIX", accented},
    // the user asks for plain ASCII by name: base letters, not question marks
    {"lc_all_c_forced", "LC_ALL=C", plain_ascii},
};

class Locales : public Terminal, public ::testing::WithParamInterface<Locale> {};

TEST_P(Locales, ShowTheAccentsOrTheirBaseLetters) {
  start(80, 25, GetParam().environment);
  EXPECT_TRUE(until_row(1, GetParam().title));
  Output piped = run({"sh", "-c", std::string("printf x | env ") + GetParam().environment + " " + program});
  EXPECT_EQ(piped.text.substr(0, piped.text.find('\n')), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Environments, Locales, ::testing::ValuesIn(locales),
                         [](const auto& info) { return std::string(info.param.name); });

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
        Piped{"input_ending_at_a_number", "1\n2.5\n", 255,
              pages({menu_view({{13, " Digite o primeiro numero"}, {14, "2.5"}, {15, " Digite o segundo numero"}})})}),
    [](const auto& info) { return std::string(info.param.name); });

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
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// Standard output that cannot be written: a full device and a closed one
// end with a line saying so; a reader gone, with SIGPIPE ignored, ends an
// endless input quietly.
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
                   "calculadora: a saída padrão não pôde ser escrita: "},
        Unwritable{"closed", "printf 0x | \"$P\" >&- 2>\"$E\"; echo $? >\"$S\"",
                   "calculadora: a saída padrão não pôde ser escrita: "},
        Unwritable{"reader_gone_and_sigpipe_ignored",
                   "trap '' PIPE; yes 0s 2>/dev/null | { timeout 10 \"$P\" 2>\"$E\"; echo $? >\"$S\"; } | true", ""}),
    [](const auto& info) { return std::string(info.param.name); });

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
  for (std::size_t count : {100'000, 1'000'000}) {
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

// The built program as its users run it: in a real terminal, driven through
// tmux, and through a pipe.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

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
const std::string invalid_prompt = " Valor inválido, digite de novo:";

// The 25-row view at the start-up menu, with rows (counted from 1) replaced.
Rows menu_view(std::vector<std::pair<int, std::string>> changes = {}) {
  Rows v = {
      "                    Escolha a operação",
      "",
      "....... 1 - Multiplicação",
      "....... 2 - Divisão",
      "....... 3 - Soma",
      "....... 4- Subtração",
      "....... 5- Exponencial",
      "....... 6 -Logaritmo",
      "....... 7- Funções Trigonométricas",
      "....... 8- Conversões",
      "....... 9- Funções Matemáticas",
  };
  v.resize(25);
  v[23] = credit;
  for (auto& [row, text] : changes) v[row - 1] = text;
  return v;
}

// Item 1 answered with seven words that are no number: each costs two rows,
// so the output runs two rows past the view and the cursor waits on row 25.
const std::vector<std::string> past_the_view = {"1", "a", "Enter", "a", "Enter", "a", "Enter", "a",
                                                "Enter", "a", "Enter", "a", "Enter", "a", "Enter"};

// The buffer rows those keys leave, 27 of them.
Rows past_the_view_buffer() {
  Rows b = menu_view();
  b.resize(12);
  b.push_back(" Digite o primeiro numero a");
  for (int i = 0; i < 7; ++i) {
    b.push_back("");
    b.push_back(invalid_prompt + (i < 6 ? " a" : ""));
  }
  b[23] = credit;  // the new lines pass over the credit without clearing it
  return b;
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

// Runs argv with input as its standard input and returns its exit status and
// standard output.
Output run(const std::vector<std::string>& argv, const std::string& input = "") {
  static const std::vector<std::string> env = child_environment();
  std::vector<char*> args, envp;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0) return {-1, "pipe failed"};
  if (pipe2(out, O_CLOEXEC) != 0) return {-1, "pipe failed"};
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
  for (std::size_t done = 0; done < input.size();) {
    ssize_t n = write(in[1], input.data() + done, input.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  close(in[1]);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return {-1, text};
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), text};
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

  void start(int width = 80, int height = 25, const std::string& environment = "") {
    const std::string d = dir_.string();
    ASSERT_EQ((d + program).find_first_of("'\"$`\\"), std::string::npos) << "a path sh would misread";
    std::string command = "sh -c 'stty -g > \"" + d + "/before\"; env LC_ALL=C.UTF-8 " + environment + " \"" +
                          program + "\"; echo $? > \"" + d + "/status\"; stty -g > \"" + d + "/after\"'";
    height_ = height;
    started_ = true;
    Output o = tmux({"new-session", "-d", "-s", "calc", "-x", std::to_string(width), "-y",
                     std::to_string(height), command});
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
    return until("end of the program", [&] { return query("#{pane_dead}") == "1"; });
  }

  ::testing::AssertionResult until_title(const std::string& title) {
    return until("title \"" + title + "\"", [&] { return query("#{pane_title}") == title; });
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
        // a last screen on all 25 rows must not lose its first to a line feed
        Ending{"ctrl_c_with_the_cursor_on_row_25", past_the_view, 25, invalid_prompt, "C-c", 255,
               view_from(past_the_view_buffer(), 2)}),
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
  ASSERT_TRUE(until_screen(view_from(buffer, 2), Place{34, 25}));

  press(GetParam().keys);
  ASSERT_TRUE(until_screen(view_from(buffer, GetParam().top)));

  type("2");
  buffer.back() = invalid_prompt + " 2";
  EXPECT_TRUE(until_screen(view_from(buffer, 2), Place{35, 25}));
}

INSTANTIATE_TEST_SUITE_P(Keys, Scrolls,
                         ::testing::Values(Scroll{"up_a_row", {"Up"}, 1},
                                           Scroll{"up_to_the_menu_title", {"Up", "Up"}, 0},
                                           Scroll{"page_up_stops_at_the_first_row", {"PPage"}, 0},
                                           Scroll{"down_after_page_up", {"PPage", "Down"}, 1},
                                           Scroll{"page_down_past_the_output", {"PPage", "NPage"}, 25}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Size {
  const char* name;
  int width, height;
};
void PrintTo(const Size& p, std::ostream* out) { *out << p.name; }

class SmallTerminal : public Terminal, public ::testing::WithParamInterface<Size> {
 protected:
  // The terminal shows a window of the view that holds the cursor, with the
  // cursor at its place in it.
  ::testing::AssertionResult until_part_of(const Rows& view, Place at) {
    const int width = GetParam().width, height = GetParam().height;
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
};

TEST_P(SmallTerminal, ShowsThePartOfTheViewWithTheCursor) {
  start(GetParam().width, GetParam().height);
  ASSERT_TRUE(until_part_of(menu_view(), {1, 12}));
  press({"0"});
  ASSERT_TRUE(until_part_of(menu_view({{12, "Numero Inválido"}, {18, repeat_prompt}}), {29, 18}));
  press({"s"});
  ASSERT_TRUE(until_part_of(menu_view(), {1, 12}));
  press(past_the_view);
  EXPECT_TRUE(until_part_of(view_from(past_the_view_buffer(), 2), {34, 25}));
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmallTerminal,
                         ::testing::Values(Size{"one_row_short", 80, 24}, Size{"narrow_and_low", 30, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// Terminal types the program cannot draw on: one unknown, one that cannot
// place the cursor.
class UndrawableTerminal : public Terminal, public ::testing::WithParamInterface<const char*> {};

TEST_P(UndrawableTerminal, FallsBackToLinesOfText) {
  start(80, 25, std::string("TERM=") + GetParam());
  // The terminal hands over whole lines, so the Enter after the 0 is already
  // the answer to the repeat prompt.
  press({"0", "Enter", "x", "Enter"});
  ASSERT_TRUE(until_end());
  EXPECT_EQ(recorded("status"), "0");
  EXPECT_EQ(recorded("after"), recorded("before"));

  // The terminal echoed the keys itself; the page follows, from the title on.
  Rows shown = capture(true);
  Rows page = menu_view({{12, "Numero Inválido"}, {18, repeat_prompt}});
  page.pop_back();
  auto title = std::find(shown.begin(), shown.end(), page.front());
  ASSERT_NE(title, shown.end()) << numbered(shown);
  EXPECT_EQ(Rows(title, title + std::min<std::ptrdiff_t>(shown.end() - title, 24)), page) << numbered(shown);
}

INSTANTIATE_TEST_SUITE_P(Types, UndrawableTerminal, ::testing::Values("bogus", "dumb"),
                         [](const auto& info) { return std::string(info.param); });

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
const Rows refused = menu_view({{12, "Numero Inválido"}, {18, repeat_prompt}});

INSTANTIATE_TEST_SUITE_P(
    Inputs, Pipe,
    ::testing::Values(
        // the line feed after the 1 is an Enter of its own, echoed as one
        Piped{"multiplication", "1\n2.5\n4\nx", 0, pages({multiplied})},
        Piped{"cr_and_cr_lf_are_enter", "1\r\n2.5\r4\rx", 0, pages({multiplied})},
        Piped{"a_page_at_each_clear", "0s0x", 0, pages({refused, refused})},
        Piped{"input_ending_at_a_number", "1\n2.5\n", 255,
              pages({menu_view({{13, " Digite o primeiro numero"}, {14, "2.5"}, {15, " Digite o segundo numero"}})})}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The program in a terminal of its own, for the terminal tests: a private
// tmux server whose one pane runs it, and what the tests ask of it.
#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "program.h"

namespace end_to_end {

// How the pane's shell runs the program, besides: the program's arguments,
// limits (ulimit) that bind the program alone, what follows it on its
// command line (> file, | cat), and whether it runs as a job of its own in
// the terminal's foreground, as an interactive shell runs it (else it
// shares the shell's process group, orphaned, where the job control
// signals stop nothing).
struct Shell {
  std::string arguments = "";
  std::string limits = "";
  std::string redirection = "";
  bool job_control = false;
};

// The settings of stty -a that differ between two of its listings, each as
// stty names it before and after: "icanon -> -icanon", "min = 1 -> min = 0",
// "(none)" for one that a listing lacks.
inline std::string changed_settings(const std::string& before, const std::string& after) {
  // Each setting by its name, in the listing's order: on the lines of
  // values ("speed 38400 baud; rows 25; ... min = 1;"), the words before
  // the value; on the lines of flags, the flag without its '-'.
  using Settings = std::vector<std::pair<std::string, std::string>>;
  auto settings = [](const std::string& listing) {
    Settings out;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream fields(line);
      if (line.find(';') == std::string::npos) {
        for (std::string flag; fields >> flag;) out.emplace_back(flag[0] == '-' ? flag.substr(1) : flag, flag);
        continue;
      }
      for (std::string field; std::getline(fields, field, ';');) {
        field.erase(0, field.find_first_not_of(' '));
        if (field.empty()) continue;
        std::size_t end = field.find(" = ");
        out.emplace_back(field.substr(0, end == std::string::npos ? field.find(' ') : end), field);
      }
    }
    return out;
  };
  auto value = [](const Settings& list, const std::string& name) -> std::string {
    for (const auto& [n, v] : list)
      if (n == name) return v;
    return "(none)";
  };
  const Settings was = settings(before), is = settings(after);
  std::vector<std::string> names;
  for (const Settings* list : {&was, &is})
    for (const auto& setting : *list)
      if (std::find(names.begin(), names.end(), setting.first) == names.end()) names.push_back(setting.first);
  std::string changes;
  for (const std::string& name : names)
    if (value(was, name) != value(is, name))
      changes += (changes.empty() ? "" : ", ") + value(was, name) + " -> " + value(is, name);
  return changes;
}

// Whether the modes after (stty -g, and stty -a's listing) are those before;
// if not, the settings that differ by name, and both whole.
inline ::testing::AssertionResult same_modes(const std::string& before, const std::string& before_named,
                                             const std::string& after, const std::string& after_named) {
  if (!before.empty() && after == before) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the terminal's modes differ: "
                                       << (before.empty() ? "none recorded before the program"
                                                          : changed_settings(before_named, after_named).empty()
                                                              ? "none of those stty -a names"
                                                              : changed_settings(before_named, after_named))
                                       << "\nbefore: " << before << "\n" << before_named << "after: " << after
                                       << "\n" << after_named;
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
             const std::string& executable = program, const Shell& shell = {}) {
    const std::string d = dir_.string();
    ASSERT_EQ((d + executable + shell.arguments).find_first_of("'\"$`\\"), std::string::npos) << "a path sh would misread";
    // After the program the pane stays alive, so that the terminal's state
    // as the program left it can still be asked for. The pane runs sh
    // itself, not through the caller's $SHELL, so the program is its child
    // whatever that shell is.
    const std::string invocation = "\"" + executable + "\"" + (shell.arguments.empty() ? "" : " " + shell.arguments);
    const std::string command =
        shell.limits.empty() ? invocation : "sh -c '" + shell.limits + "; exec " + invocation + "'";
    // The modes as stty -g gives them, to compare, and as stty -a names
    // them, to say which differ.
    auto record_modes = [&](const std::string& when) {
      return "stty -g > \"" + d + "/" + when + "\"; stty -a > \"" + d + "/" + when + ".named\"; ";
    };
    std::string script = std::string(shell.job_control ? "set -m; " : "") + record_modes("before") + "env " +
                         environment + " " + command + " " + shell.redirection + "; echo $? > \"" + d +
                         "/status\"; " + record_modes("after") + "touch \"" + d + "/ended\"; exec sleep 600";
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
    if (!with_history) rows.resize(static_cast<std::size_t>(height_));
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
  std::string recorded_whole(const std::string& name) {
    std::ifstream in(dir_ / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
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
                 [&] { return capture().at(static_cast<std::size_t>(row - 1)) == text; });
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
          for (int r = 0; r < height; ++r)
            want.push_back(columns(view[static_cast<std::size_t>(first_row + r)], first_column, width));
          return got == want;
        },
        &want);
  }

  void resize(int width, int height) {
    height_ = height;
    tmux({"resize-window", "-t", "calc", "-x", std::to_string(width), "-y", std::to_string(height)});
  }

  // The modes of the pane's terminal now, as stty -g gives them, and as
  // stty -a names them.
  std::string modes() { return run({"sh", "-c", "stty -g < " + query("#{pane_tty}")}).text; }
  std::string named_modes() { return run({"sh", "-c", "stty -a < " + query("#{pane_tty}")}).text; }

  // The terminal's modes after the program as they were before it.
  ::testing::AssertionResult modes_as_before() {
    return same_modes(recorded("before"), recorded_whole("before.named"), recorded("after"),
                      recorded_whole("after.named"));
  }

  // The terminal's modes, while the program runs, back as they were before it.
  ::testing::AssertionResult until_modes_as_before() {
    auto give_up = Clock::now() + 10s;
    while (modes() != recorded("before") + "\n" && Clock::now() < give_up) std::this_thread::sleep_for(20ms);
    std::string now = modes();
    if (!now.empty() && now.back() == '\n') now.pop_back();
    return same_modes(recorded("before"), recorded_whole("before.named"), now, named_modes());
  }

  // The program's process: the child of the pane's shell once it runs the
  // program (before that it is env).
  ::testing::AssertionResult find_program(pid_t& pid, const std::string& path = program_path()) {
    const std::string shell = query("#{pane_pid}");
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

  // Until the process is in the state /proc gives it: S waiting, T stopped.
  ::testing::AssertionResult until_state(pid_t pid, char state) {
    return until("state " + std::string(1, state) + " of process " + std::to_string(pid), [&] {
      std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
      std::string line;
      std::getline(stat, line);
      std::size_t after_name = line.rfind(") ");
      return after_name != std::string::npos && after_name + 2 < line.size() && line[after_name + 2] == state;
    });
  }

  // The terminal as the program found it: its modes, the normal screen, the
  // cursor shown.
  void expect_given_back() {
    EXPECT_TRUE(modes_as_before());
    EXPECT_EQ(query("#{alternate_on}"), "0") << "the alternate screen was left on";
    EXPECT_EQ(query("#{cursor_flag}"), "1") << "the cursor was left hidden";
  }

  fs::path dir_;
  bool started_ = false;
  int height_ = 25;
  Rows last_;
};

}  // namespace end_to_end

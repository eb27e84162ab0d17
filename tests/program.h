// The built program as its users run it, for the tests that start it: its
// path, processes started with pipes to them, and the screens it shows as
// rows of UTF-8 text.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "by_name.h"
#include "main_menu_rows.h"

namespace end_to_end {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

inline const std::string program = CALCULADORA;

// The program titles the terminal with the path the kernel reports for it.
inline std::string program_path() { return fs::canonical(program).string(); }

// Rows of a screen as UTF-8 text without trailing blanks, the first row first.
using Rows = std::vector<std::string>;
// Column and row, counted from 1.
using Place = std::pair<int, int>;

inline const std::string credit = std::string(49, ' ') + "Autor:Equipe Calculadora";
inline const std::string repeat_prompt = std::string(10, ' ') + "S - nova consulta";

// The 25-row view at the start-up menu, with rows (counted from 1) replaced.
inline Rows menu_view(std::vector<std::pair<int, std::string>> changes = {}) {
  Rows v(std::begin(main_menu_rows), std::end(main_menu_rows));
  v.resize(25);
  v[23] = credit;
  for (auto& [row, text] : changes) v[static_cast<std::size_t>(row - 1)] = text;
  return v;
}

// Item 1 answered with fourteen empty Enters, each a row further down as
// scanf's, and a 7: the output runs two rows past the view and the cursor
// waits on row 25, after the 7.
inline const std::vector<std::string> past_the_view = {"1",     "Enter", "Enter", "Enter", "Enter", "Enter",
                                                       "Enter", "Enter", "Enter", "Enter", "Enter", "Enter",
                                                       "Enter", "Enter", "Enter", "7"};

// The buffer rows those keys leave, 27 of them.
inline Rows past_the_view_buffer() {
  Rows b = menu_view();
  b.resize(27);
  b[12] = " Digite o primeiro numero";
  b[26] = "7";
  return b;  // the new rows pass over the credit without clearing it
}

// The 25 buffer rows from top on.
inline Rows view_from(const Rows& buffer, int top) {
  Rows v;
  for (int r = top; r < top + 25; ++r)
    v.push_back(r < static_cast<int>(buffer.size()) ? buffer[static_cast<std::size_t>(r)] : "");
  return v;
}

// The start-up menu at its first prompt, and after a key it refuses.
inline const Rows at_first_number = menu_view({{13, " Digite o primeiro numero"}});
inline const Rows refused = menu_view({{12, "Numero Inválido"}, {18, repeat_prompt}});

inline std::string trim_right(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The count characters of a UTF-8 row from column first (from 0) on.
inline std::string columns(const std::string& utf8, int first, int count) {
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

inline std::string numbered(const Rows& rows, const Rows* want = nullptr) {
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
inline std::vector<std::string> child_environment() {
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

// With output_socket, standard output is a socket, with a small buffer,
// in place of a pipe.
inline std::optional<Child> spawn(const std::vector<std::string>& argv, bool output_socket = false) {
  static const std::vector<std::string> env = child_environment();
  std::vector<char*> args, envp;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0) return std::nullopt;
  if (output_socket) {
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, out) != 0) return std::nullopt;
    int size = 4096;
    setsockopt(out[1], SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
  } else if (pipe2(out, O_CLOEXEC) != 0) {
    return std::nullopt;
  }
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

inline int exit_status(int wait_status) {
  return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
}

// The status a signal ends the program with: 255 for the four that end it as
// Ctrl+C does, a shell's 128 + the signal for the others.
inline int status_after(int sig) {
  return sig == SIGINT || sig == SIGTERM || sig == SIGHUP || sig == SIGQUIT ? 255 : 128 + sig;
}

// Runs argv with input as its standard input and returns its exit status and
// standard output.
inline Output run(const std::vector<std::string>& argv, const std::string& input = "") {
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

// argv run as in a container or a chroot that has no /proc: in a mount
// namespace of its own with /proc unmounted. Empty where this machine lets
// no one make one (it takes root), and under AddressSanitizer, whose leak
// check reads the threads from /proc and reads its settings from there too.
inline std::vector<std::string> without_proc(const std::vector<std::string>& argv) {
#if defined(__SANITIZE_ADDRESS__)
  return {};
#endif
  static const bool allowed =
      run({"unshare", "--mount", "sh", "-c", "umount -l /proc && ! test -e /proc/self"}).status == 0;
  if (!allowed) return {};
  std::vector<std::string> wrapped = {"unshare", "--mount", "sh", "-c", "umount -l /proc && exec \"$@\"", "sh"};
  wrapped.insert(wrapped.end(), argv.begin(), argv.end());
  return wrapped;
}

}  // namespace end_to_end

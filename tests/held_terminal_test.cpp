// A terminal that reads nothing (its reader stopped, or one held with
// Ctrl+S) once the program's output has filled it: every way out still
// ends the program, with the status of what ended it, and gives the
// terminal's modes back, with /proc or without. A fault, which no signal
// can reach, waits for the terminal a bounded time only.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <string>
#include <thread>
#include <vector>

#include "program.h"

namespace {

using namespace end_to_end;

struct Held {
  const char* name;
  int signal;
  bool with_proc;
};
void PrintTo(const Held& p, std::ostream* out) { *out << p.name; }

class HeldTerminal : public ::testing::TestWithParam<Held> {
 protected:
  void TearDown() override {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    for (int fd : {master_, filler_})
      if (fd >= 0) close(fd);
  }

  // Runs argv on a terminal of its own, reading what it draws until its
  // menu shows; the terminal's modes before are kept.
  void start(const std::vector<std::string>& argv) {
    winsize size{25, 80, 0, 0};
    int slave = -1;
    ASSERT_EQ(openpty(&master_, &slave, nullptr, nullptr, &size), 0);
    ASSERT_EQ(tcgetattr(slave, &before_), 0);
    std::vector<std::string> env = child_environment();
    env.push_back("TERM=xterm");
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : env)
      if (!e.starts_with("TERM=") || e == "TERM=xterm") envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_ = fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      close(master_);
      login_tty(slave);
      execvpe(args[0], args.data(), envp.data());
      _exit(127);
    }
    close(slave);
    std::string drawn;
    for (auto give_up = Clock::now() + 10s; drawn.find("Escolha a opera") == std::string::npos;) {
      ASSERT_LT(Clock::now(), give_up) << "no menu; drawn: " << drawn;
      pollfd in{master_, POLLIN, 0};
      if (poll(&in, 1, 100) <= 0) continue;
      char buf[4096];
      ssize_t n = read(master_, buf, sizeof buf);
      ASSERT_GT(n, 0);
      drawn.append(buf, static_cast<std::size_t>(n));
    }
  }

  // Fills the terminal's output, which nobody reads from now on, and makes
  // the program draw into it: it waits for the terminal to take its bytes.
  void fill() {
    filler_ = open(ptsname(master_), O_WRONLY | O_NONBLOCK | O_NOCTTY);
    ASSERT_GE(filler_, 0);
    // full once a write after a pause takes nothing: the terminal moves
    // what it holds on to its reader's side for a while
    const std::string block(4096, '.');
    for (bool took = true; took; std::this_thread::sleep_for(100ms)) {
      took = false;
      while (write(filler_, block.data(), block.size()) > 0) took = true;
      ASSERT_EQ(errno, EAGAIN);
    }
    winsize other{30, 100, 0, 0};
    ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &other), 0);  // a redraw, whole
    std::this_thread::sleep_for(200ms);
  }

  // The program's exit status once it has ended, or -1 when it is still
  // running after 10 s.
  int ended() {
    int status = 0;
    for (auto give_up = Clock::now() + 10s; waitpid(pid_, &status, WNOHANG) != pid_;) {
      if (Clock::now() > give_up) return -1;
      std::this_thread::sleep_for(10ms);
    }
    pid_ = -1;
    return end_to_end::exit_status(status);
  }

  int master_ = -1, filler_ = -1;
  pid_t pid_ = -1;
  termios before_{};
};

TEST_P(HeldTerminal, EveryWayOutEndsAndGivesTheModesBack) {
  const Held& h = GetParam();
#if defined(__SANITIZE_ADDRESS__)
  if (h.signal == SIGSEGV) GTEST_SKIP() << "a fault goes to AddressSanitizer";
#endif
  std::vector<std::string> argv = {program};
  if (!h.with_proc && (argv = without_proc(argv)).empty()) GTEST_SKIP() << "no run without /proc here";
  start(argv);
  fill();
  ASSERT_EQ(kill(pid_, h.signal), 0);
  EXPECT_EQ(ended(), status_after(h.signal)) << "(-1: still running)";
  termios after{};
  ASSERT_EQ(tcgetattr(filler_, &after), 0);
  EXPECT_EQ(after.c_lflag, before_.c_lflag);
  EXPECT_EQ(after.c_iflag, before_.c_iflag);
  EXPECT_EQ(after.c_oflag, before_.c_oflag);
}

INSTANTIATE_TEST_SUITE_P(Signals, HeldTerminal,
                         ::testing::Values(Held{"sigterm", SIGTERM, true}, Held{"sigsegv", SIGSEGV, true},
                                           Held{"sigabrt", SIGABRT, true},
                                           Held{"sigterm_without_proc", SIGTERM, false},
                                           Held{"sigsegv_without_proc", SIGSEGV, false}),
                         by_name);

}  // namespace

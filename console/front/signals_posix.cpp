// Catching the signals that end the program, and waiting with them let in.
#include "console/front/signals_posix.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/signalfd.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <vector>

#include "console/charset.h"
#include "console/front/output_posix.h"
#include "text/latin1.h"

namespace console {

namespace {

using namespace text::literals;

volatile sig_atomic_t caught_signal = 0;
void on_signal(int sig) {
  if (!caught_signal) caught_signal = sig;
}

volatile sig_atomic_t resize_signal = 0, suspend_signal = 0, continue_signal = 0;
void on_resize(int) { resize_signal = 1; }
void on_suspend(int sig) {
  if (!suspend_signal) suspend_signal = sig;  // SIGTSTP, or the stop that raised it
}
void on_continue(int) { continue_signal = 1; }

// Stops the process as sig's default does, and carries on where it stood
// when it continues.
void stop_as_default(int sig) {
  struct sigaction stop, ours;
  std::memset(&stop, 0, sizeof stop);
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(sig, &stop, &ours);
  sigset_t only, mask;
  sigemptyset(&only);
  sigaddset(&only, sig);
  raise(sig);  // pending while blocked; let in, it stops the process here
  sigprocmask(SIG_UNBLOCK, &only, &mask);
  sigprocmask(SIG_SETMASK, &mask, nullptr);
  sigaction(sig, &ours, nullptr);
}

// SIGTTIN and SIGTTOU. Sent to the program in the terminal's foreground
// (kill -TTIN), they ask for a suspension as SIGTSTP does, and SIGTSTP,
// raised, wakes the wait that takes it. The kernel sends them to a program
// in the background that touches the terminal (taking it again after a
// suspension, or started with &): it stops there, as by their default, and
// the call is made again when it continues, as it restarts.
void on_terminal_stop(int sig) {
  const int saved = errno;
  if (tcgetpgrp(STDIN_FILENO) == getpgrp()) {
    suspend_signal = sig;
    raise(SIGTSTP);
  } else {
    stop_as_default(sig);
  }
  errno = saved;
}

// What the terminal tells the program (resized, stop, continued): caught,
// and acted on at the next wait, kept blocked till then. SIGTTIN and
// SIGTTOU are never blocked: the kernel takes a blocked one as ignored,
// and would let a program in the background read nothing and set the
// terminal's modes.
struct TerminalSignal {
  int sig;
  void (*handler)(int);
  bool at_a_wait;
};
const TerminalSignal terminal_signals[] = {{SIGWINCH, on_resize, true},
                                           {SIGTSTP, on_suspend, true},
                                           {SIGCONT, on_continue, true},
                                           {SIGTTIN, on_terminal_stop, false},
                                           {SIGTTOU, on_terminal_stop, false}};

bool taken_once(volatile sig_atomic_t& flag) {
  bool was = flag;
  flag = 0;
  return was;
}

void (*volatile fault_restore)() = nullptr;
void on_fault_signal(int sig) {
  if (auto restore = fault_restore) restore();
  signal(sig, SIG_DFL);
  raise(sig);  // delivered as the handler returns, or the fault comes again
}

// The stack a fault's handler runs on, so that it runs when the program's
// own stack is what overflowed.
alignas(16) char fault_stack[64 * 1024];

// An exception nothing catches ends the program as a fault does; nothing
// here allocates, for what ran out may be memory.
[[noreturn]] void on_terminate() {
  if (auto restore = fault_restore) restore();
  const char* why = "erro interno";
  try {
    if (std::exception_ptr e = std::current_exception()) std::rethrow_exception(e);
  } catch (const std::bad_alloc&) {
    why = "memória esgotada"_latin1;
  } catch (...) {
  }
  char line[64 * max_locale_bytes];
  char* end = write_in_locale(line, reinterpret_cast<const unsigned char*>("calculadora: "), 13);
  end = write_in_locale(end, reinterpret_cast<const unsigned char*>(why), std::strlen(why));
  *end++ = '\n';
  Output(STDERR_FILENO).write_within(line, static_cast<std::size_t>(end - line), way_out_wait_ms);
  signal(SIGABRT, SIG_DFL);
  std::abort();
}

// The ones that end the program as Ctrl+C does.
const int as_ctrl_c[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
const int faults[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT, SIGSYS};

bool is_as_ctrl_c(int sig) {
  for (int s : as_ctrl_c)
    if (s == sig) return true;
  return false;
}

// Every signal whose default ends the process, but the faults.
std::vector<int> ending_signals() {
  std::vector<int> all(std::begin(as_ctrl_c), std::end(as_ctrl_c));
  for (int sig : {SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGXCPU, SIGXFSZ,
                  SIGSTKFLT})
    all.push_back(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) all.push_back(sig);
  return all;
}

// Installs handler for sig while it is at its default: one the program was
// started with ignored, or that something else handles, is left as it is.
bool take(int sig, void (*handler)(int), int flags = 0) {
  struct sigaction act, old;
  std::memset(&act, 0, sizeof act);
  act.sa_handler = handler;
  act.sa_flags = flags;
  sigemptyset(&act.sa_mask);
  if (sigaction(sig, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL) return false;
  return sigaction(sig, &act, nullptr) == 0;
}

}  // namespace

Signals::Signals(bool terminal) {
  sigemptyset(&taken_);
  for (int sig : ending_signals())
    if (take(sig, on_signal)) sigaddset(&taken_, sig);
  stack_t stack;
  if (sigaltstack(nullptr, &stack) == 0 && (stack.ss_flags & SS_DISABLE)) {  // one set by someone else stays
    stack.ss_sp = fault_stack;
    stack.ss_size = sizeof fault_stack;
    stack.ss_flags = 0;
    sigaltstack(&stack, nullptr);
  }
  for (int sig : faults) take(sig, on_fault_signal, SA_ONSTACK);
  blocked_ = taken_;
  for (const TerminalSignal& t : terminal_signals) {
    // SIGTTIN and SIGTTOU are suspensions only while SIGTSTP is one
    if (!terminal || (!t.at_a_wait && sigismember(&blocked_, SIGTSTP) != 1)) continue;
    if (take(t.sig, t.handler, t.at_a_wait ? 0 : SA_RESTART) && t.at_a_wait) sigaddset(&blocked_, t.sig);
  }
  sigprocmask(SIG_BLOCK, &blocked_, &old_mask_);
  wait_mask_ = old_mask_;
  for (int sig = 1; sig < NSIG; ++sig)
    if (sigismember(&blocked_, sig) == 1) sigdelset(&wait_mask_, sig);
#ifdef __linux__
  // readable while one of them is pending; never read: their handlers take them
  // above the standard three, which may be closed, and must stay so
  if (int fd = signalfd(-1, &blocked_, SFD_NONBLOCK | SFD_CLOEXEC); fd > 2) {
    pending_ = fd;
  } else if (fd >= 0) {
    pending_ = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    close(fd);
  }
#endif
}

int Signals::wait(int fd, int timeout_ms, short events) {
  if (caught_signal) return -1;
  pollfd in[2] = {{fd, events, 0}, {pending_, POLLIN, 0}};
  timespec limit{timeout_ms / 1000, (timeout_ms % 1000) * 1000000L};
  int n = ppoll(in, pending_ >= 0 ? 2 : 1, timeout_ms < 0 ? nullptr : &limit, &wait_mask_);
  // ppoll lets a pending signal in only when it sleeps: with fd ready at
  // once, one sent meanwhile is still pending, and is let in here. The
  // signals' descriptor tells of one in the same call; without it, ask.
  if (n > 0 && (pending_ < 0 ? any_pending() : in[1].revents != 0)) let_in();
  if (caught_signal) return -1;
  if (n <= 0 || in[0].revents == 0) return 0;
  return in[0].revents & (POLLHUP | POLLERR | POLLNVAL) ? -1 : 1;
}

bool Signals::any_pending() const {
  // member by member: glibc's sigisemptyset does not see the real-time signals
  sigset_t pending;
  if (sigpending(&pending) != 0) return false;
  for (int sig = 1; sig < NSIG; ++sig)
    if (sigismember(&pending, sig) == 1 && sigismember(&blocked_, sig) == 1) return true;
  return false;
}

void Signals::let_in() {
  sigset_t running;
  sigprocmask(SIG_SETMASK, &wait_mask_, &running);  // their handlers run here
  sigprocmask(SIG_SETMASK, &running, nullptr);
}

bool Signals::caught() const { return caught_signal != 0; }

bool Signals::resized() { return taken_once(resize_signal); }
int Signals::suspend_asked() {
  int sig = suspend_signal;
  suspend_signal = 0;
  return sig;
}
bool Signals::continued() { return taken_once(continue_signal); }

void Signals::suspend(int sig) { stop_as_default(sig); }

void Signals::release() {
  if (released_) return;
  released_ = true;
  if (pending_ >= 0) close(pending_);
  pending_ = -1;
  // Ignored while they are let in, so that one more sent during the end
  // (a second Ctrl+C's signal) does not change how it ends.
  const std::vector<int> ours = ending_signals();
  for (int sig : ours)
    if (sigismember(&taken_, sig) == 1) signal(sig, SIG_IGN);
  sigprocmask(SIG_SETMASK, &old_mask_, nullptr);
  for (int sig : ours)
    if (sigismember(&taken_, sig) == 1) signal(sig, SIG_DFL);
  struct sigaction old;
  for (int sig : faults)
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == on_fault_signal) signal(sig, SIG_DFL);
  for (const TerminalSignal& t : terminal_signals)
    if (sigaction(t.sig, nullptr, &old) == 0 && old.sa_handler == t.handler) signal(t.sig, SIG_DFL);
  int sig = caught_signal;
  if (sig && !is_as_ctrl_c(sig)) raise(sig);
}

void on_fault(void (*restore)()) { fault_restore = restore; }

void take_uncaught_exceptions() { std::set_terminate(on_terminate); }

}  // namespace console

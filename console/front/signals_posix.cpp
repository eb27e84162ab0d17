// Catching the signals that end the program, and waiting with them let in.
#include "console/front/signals_posix.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <vector>

#include "console/charset.h"
#include "console/front/write_all.h"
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
void on_suspend(int) { suspend_signal = 1; }
void on_continue(int) { continue_signal = 1; }

// What the terminal tells the program (resized, stop, continued): caught,
// and acted on at the next wait.
const int terminal_signals[] = {SIGWINCH, SIGTSTP, SIGCONT};
void (*const terminal_handlers[])(int) = {on_resize, on_suspend, on_continue};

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
  write_all(STDERR_FILENO, line, static_cast<std::size_t>(end - line));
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
  for (int i = 0; i < 3 && terminal; ++i)
    if (take(terminal_signals[i], terminal_handlers[i])) sigaddset(&blocked_, terminal_signals[i]);
  sigprocmask(SIG_BLOCK, &blocked_, &old_mask_);
  wait_mask_ = old_mask_;
  for (int sig = 1; sig < NSIG; ++sig)
    if (sigismember(&blocked_, sig) == 1) sigdelset(&wait_mask_, sig);
}

int Signals::wait(int fd, int timeout_ms, short events) {
  if (caught_signal) return -1;
  pollfd in{fd, events, 0};
  timespec limit{timeout_ms / 1000, (timeout_ms % 1000) * 1000000L};
  int n = ppoll(&in, 1, timeout_ms < 0 ? nullptr : &limit, &wait_mask_);
  // ppoll lets a pending signal in only when it sleeps: with fd ready at
  // once, one sent meanwhile is still pending, and is let in here.
  if (n > 0) let_in_pending();
  if (caught_signal) return -1;
  if (n <= 0) return 0;
  return in.revents & (POLLHUP | POLLERR | POLLNVAL) ? -1 : 1;
}

void Signals::let_in_pending() {
  sigset_t pending, ours;
  if (sigpending(&pending) != 0 || sigandset(&ours, &pending, &blocked_) != 0 || sigisemptyset(&ours)) return;
  sigset_t running;
  sigprocmask(SIG_SETMASK, &wait_mask_, &running);  // their handlers run here
  sigprocmask(SIG_SETMASK, &running, nullptr);
}

bool Signals::caught() const { return caught_signal != 0; }

bool Signals::resized() { return taken_once(resize_signal); }
bool Signals::suspend_asked() { return taken_once(suspend_signal); }
bool Signals::continued() { return taken_once(continue_signal); }

void Signals::suspend() {
  signal(SIGTSTP, SIG_DFL);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  raise(SIGTSTP);  // pending while blocked; let in, it stops the process here
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  sigprocmask(SIG_BLOCK, &tstp, nullptr);
  take(SIGTSTP, on_suspend);
}

void Signals::release() {
  if (released_) return;
  released_ = true;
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
  for (int i = 0; i < 3; ++i)
    if (sigaction(terminal_signals[i], nullptr, &old) == 0 && old.sa_handler == terminal_handlers[i])
      signal(terminal_signals[i], SIG_DFL);
  int sig = caught_signal;
  if (sig && !is_as_ctrl_c(sig)) raise(sig);
}

void on_fault(void (*restore)()) { fault_restore = restore; }

void take_uncaught_exceptions() { std::set_terminate(on_terminate); }

}  // namespace console

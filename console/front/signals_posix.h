// The signals that end the program, for the front ends that wait on a file
// descriptor. SIGINT, SIGTERM, SIGHUP and SIGQUIT end it as Ctrl+C does,
// with status 255; every other signal whose default ends a process (SIGUSR1,
// SIGALRM, SIGPIPE, ...) ends it with that default, re-raised once the front
// end has given everything back. Both kinds are caught and kept blocked,
// and let in only while the program waits, for input or for a reader to
// take its output: one sent at any moment is delivered at the next wait,
// and the program leaves through its usual way out. The faults (SIGSEGV,
// SIGABRT, ...) cannot wait: they run the emergency restore, on a stack of
// their own (the program's may be what overflowed), then their default.
// A signal not at its default (started ignored, or handled by something
// else) is left as it is.
#pragma once

#include <poll.h>
#include <signal.h>

namespace console {

class Signals {
 public:
  // Catches and blocks them; with terminal, the front end holds the
  // terminal, and a resize, a suspension (SIGTSTP, SIGTTIN, SIGTTOU) and a
  // continue are taken at a wait too. Without it those keep their
  // defaults, as for any program.
  explicit Signals(bool terminal);
  ~Signals() { release(); }
  Signals(const Signals&) = delete;
  Signals& operator=(const Signals&) = delete;

  // Waits until fd can be read (or, with POLLOUT, written), for timeout_ms
  // at most (-1: no limit): 1 when it can, 0 when the time ran out or the
  // terminal was resized, -1 when a signal came (now or before) or fd hung
  // up.
  int wait(int fd, int timeout_ms = -1, short events = POLLIN);
  bool caught() const;
  // Whether the terminal was resized, or the program continued after a
  // stop (SIGCONT), since the last call; the signal that asked for a
  // suspension since then (SIGTSTP, SIGTTIN or SIGTTOU), or 0.
  bool resized();
  bool continued();
  int suspend_asked();
  // Suspends the process as that signal would have, and comes back when
  // it continues.
  void suspend(int sig);
  // Gives the signals back their defaults and the old mask, then re-raises
  // a caught signal that is not one of the four; only the first call does
  // anything.
  void release();

 private:
  // Whether one of ours is pending, and running their handlers.
  bool any_pending() const;
  void let_in();

  sigset_t taken_, blocked_, old_mask_, wait_mask_;
  int pending_ = -1;  // where the system has one: a descriptor readable while one is pending
  bool released_ = false;
};

// What a fault runs before its default: async-signal-safe, and nullptr for
// nothing. The terminal sets it while it holds the terminal.
void on_fault(void (*restore)());

// From here on an exception that nothing catches (out of memory) ends the
// program as a fault does: what on_fault set runs, a line on standard error
// says why, and SIGABRT's default ends it.
void take_uncaught_exceptions();

}  // namespace console

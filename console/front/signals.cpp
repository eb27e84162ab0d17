// Catching the signals that end the program, and waiting with them let in.
#include "console/front/signals.h"

#include <poll.h>

#include <cstring>

namespace console {

namespace {

volatile sig_atomic_t stop_signal = 0;
void on_stop_signal(int sig) { stop_signal = sig; }

// The ones that end the program as Ctrl+C does.
const int stop_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

}  // namespace

StopSignals::StopSignals() {
  sigset_t blocked;
  sigemptyset(&blocked);
  struct sigaction act;
  std::memset(&act, 0, sizeof act);
  act.sa_handler = on_stop_signal;
  for (int sig : stop_signals) {
    sigaction(sig, &act, nullptr);
    sigaddset(&blocked, sig);
  }
  sigaddset(&blocked, SIGWINCH);  // a resize, too, is taken at a wait
  sigprocmask(SIG_BLOCK, &blocked, &old_mask_);
  wait_mask_ = old_mask_;
  sigdelset(&wait_mask_, SIGWINCH);
  for (int sig : stop_signals) sigdelset(&wait_mask_, sig);
}

bool StopSignals::wait(int fd) {
  if (stop_signal) return false;
  pollfd in{fd, POLLIN, 0};
  int n = ppoll(&in, 1, nullptr, &wait_mask_);
  if (stop_signal) return false;
  return !(n > 0 && (in.revents & (POLLHUP | POLLERR | POLLNVAL)));
}

bool StopSignals::caught() const { return stop_signal != 0; }

void StopSignals::release() {
  if (released_) return;
  released_ = true;
  for (int sig : stop_signals) signal(sig, SIG_DFL);
  sigprocmask(SIG_SETMASK, &old_mask_, nullptr);
}

}  // namespace console

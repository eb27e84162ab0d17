// The signals that end the program, for the front ends that wait on a file
// descriptor: caught, and blocked but while a wait, so that one sent at any
// moment is seen at the next wait and the program ends through its usual
// way out, with status 255.
#pragma once

#include <signal.h>

namespace console {

class StopSignals {
 public:
  StopSignals();  // catches and blocks them
  ~StopSignals() { release(); }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Waits until fd can be read or a signal comes: false when a signal came
  // (now or before) or fd hung up.
  bool wait(int fd);
  bool caught() const;
  // Gives the signals back their defaults and the old mask; only the first
  // call does anything.
  void release();

 private:
  sigset_t old_mask_, wait_mask_;
  bool released_ = false;
};

}  // namespace console

// The program's hold on its terminal: the modes taken, and the terminal
// given back, the one way, on every way out: the end (by a key, a signal,
// the destructor), a suspension (SIGTSTP, SIGTTIN, SIGTTOU), a fault and
// running out of memory. The modes come back first, at once; then what
// gives the drawing back goes, waiting for a terminal that reads nothing
// until a signal comes, or, at a fault or out of memory, which no signal
// reaches, for way_out_wait_ms at the most.
#pragma once

#include <limits.h>
#include <termios.h>

#include <cstddef>
#include <string_view>

#include "console/front/output_posix.h"
#include "console/front/signals_posix.h"

namespace console {

class Hold {
 public:
  // Saves the modes of the terminal on standard input, which out writes
  // to; from here on a fault and out of memory give them back.
  Hold(Output& out, Signals& signals);
  ~Hold();
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

  // Raw modes: each key as it comes, no echo, no signal of the terminal's
  // own, the output as it is written.
  void take();
  // The terminal given back, then bytes written: for a suspension, after
  // which it is taken again, and for good at the end.
  void lend(std::string_view bytes);
  void end(std::string_view bytes);
  // What a fault writes once the modes are back: at most fault_room bytes.
  static constexpr std::size_t fault_room = PATH_MAX + 512;
  void set_fault_bytes(std::string_view bytes);

 private:
  Output& out_;
  Signals& signals_;
};

}  // namespace console

// Where a front end's bytes go on a system with signals. A write that has
// to wait for its reader (a pipe nobody empties, a terminal that reads
// nothing) waits as a read for a key does, with the signals that end the
// program let in, so that they end it there too; once one has come, what
// cannot go at once is not waited for.
#pragma once

#include <cstddef>

#include "console/front/signals_posix.h"

namespace console {

class Output {
 public:
  // Writes to fd. A pipe or a terminal is written through a description of
  // its own that does not block, which leaves fd's as it is for whoever
  // shares it; anything else is written as it is.
  Output(int fd, Signals& signals);
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Writes the n bytes at data whole: 0, the error that stopped it, or
  // EINTR when a signal that ends the program came before they all went.
  int write(const char* data, std::size_t n);

 private:
  Signals& signals_;
  int fd_;
  int own_ = -1;  // the description of our own, when there is one
};

}  // namespace console

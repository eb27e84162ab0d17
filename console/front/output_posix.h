// Where a front end's bytes go on a system with signals. A write that has
// to wait for its reader (a pipe nobody empties, a terminal that reads
// nothing, a socket) waits as a read for a key does, with the signals that
// end the program let in, so that they end it there too; once one has
// come, what cannot go at once is not waited for. Nothing here ever blocks
// in a write, with or without /proc.
#pragma once

#include <cstddef>

#include "console/front/signals_posix.h"

namespace console {

// How long a way out that cannot wait for the reader (a fault, out of
// memory) waits for it at the most, in all.
constexpr int way_out_wait_ms = 1000;

// Whether fd is open, and for writing.
bool open_for_writing(int fd);

class Output {
 public:
  // Writes to fd. A pipe or a terminal open for writing is written through
  // a description of its own that does not block, which leaves fd's as it
  // is for whoever shares it; where none can be had (no /proc), each write
  // waits until poll says fd takes bytes and is no longer than it then
  // surely takes. A socket is written without waiting, anything else as it
  // is, and so is what is not open for writing: its write says why.
  explicit Output(int fd);
  ~Output();
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Writes the n bytes at data whole: 0, the error that stopped it, or
  // EINTR when one of signals that ends the program came before they all
  // went.
  int write(const char* data, std::size_t n, Signals& signals);
  // Writes what goes of the n bytes within ms at the most, with no signal
  // let in: for a way out that cannot wait. Async-signal-safe.
  void write_within(const char* data, std::size_t n, int ms);

 private:
  // Writes what goes now of the n bytes at data, never waiting: how many
  // went, or -1 with errno (EAGAIN when none could go yet).
  long write_now(const char* data, std::size_t n);

  int fd_;
  int own_ = -1;          // the description of our own, when there is one
  bool socket_ = false;
  std::size_t most_ = 0;  // without one: what a write surely takes once poll says it takes some; 0: no limit
};

}  // namespace console

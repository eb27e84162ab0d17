// The plain front end's input and output: two file descriptors, read and
// written whole, with what the platform does to end a program waiting on
// them. One file per platform holds it.
#pragma once

#include <cstddef>
#include <memory>

namespace console {

class PlainIo {
 public:
  virtual ~PlainIo() = default;
  // Up to size bytes of input into buf, waiting for them: how many came, 0
  // at the end of the input, or -1 once the program is to end or the read
  // failed.
  virtual int read(unsigned char* buf, int size) = 0;
  // Writes the n bytes at data to the output whole: 0, the error that
  // stopped it, or EINTR when the program is to end before a reader took
  // them all.
  virtual int write(const char* data, std::size_t n) = 0;
};

// The two for the life of the front end; from its start the platform's ways
// of ending the program (signals, a console's control events) end it at its
// next read, and the signals at a write that waits for its reader too.
std::unique_ptr<PlainIo> open_plain_io(int input_fd, int output_fd);

}  // namespace console

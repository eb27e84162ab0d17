// Where the plain front end's bytes come from: a file descriptor, read as
// read(2) reads it, with what the platform does to end a program waiting
// there. One file per platform holds it.
#pragma once

#include <memory>

namespace console {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to size bytes into buf, waiting for them: how many came, 0 at the
  // end of the input, or -1 once the program is to end or the read failed.
  virtual int read(unsigned char* buf, int size) = 0;
};

// The source over fd for the life of the front end; from its start the
// platform's ways of ending the program (signals, a console's control
// events) end it at its next read.
std::unique_ptr<ByteSource> open_byte_source(int fd);

}  // namespace console

// The plain front end's input and output on a system with signals: the
// signals that end the program are let in only while it waits, for input
// or for a reader to take its output.
#include <unistd.h>

#include <cerrno>

#include "console/front/output_posix.h"
#include "console/front/plain_io.h"
#include "console/front/signals_posix.h"

namespace console {

namespace {

class Descriptors : public PlainIo {
 public:
  Descriptors(int in, int out) : in_(in), out_(out) {}

  int read(unsigned char* buf, int size) override {
    if (signals_.wait(in_) < 0 && signals_.caught()) return -1;
    ssize_t n;
    do n = ::read(in_, buf, static_cast<std::size_t>(size));
    while (n < 0 && errno == EINTR);
    return static_cast<int>(n);
  }

  int write(const char* data, std::size_t n) override { return out_.write(data, n, signals_); }

 private:
  Signals signals_{false};  // they end a session with its last page written
  int in_;
  Output out_;
};

}  // namespace

std::unique_ptr<PlainIo> open_plain_io(int input_fd, int output_fd) {
  return std::make_unique<Descriptors>(input_fd, output_fd);
}

}  // namespace console

// The plain front end's bytes on a system with signals: the signals that
// end the program are let in only while it waits for input.
#include <unistd.h>

#include <cerrno>

#include "console/front/byte_source.h"
#include "console/front/signals.h"

namespace console {

namespace {

class Descriptor : public ByteSource {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}

  int read(unsigned char* buf, int size) override {
    if (signals_.wait(fd_) < 0 && signals_.caught()) return -1;
    ssize_t n;
    do n = ::read(fd_, buf, static_cast<std::size_t>(size));
    while (n < 0 && errno == EINTR);
    return static_cast<int>(n);
  }

 private:
  StopSignals signals_{false};  // they end a session with its last page written
  int fd_;
};

}  // namespace

std::unique_ptr<ByteSource> open_byte_source(int fd) { return std::make_unique<Descriptor>(fd); }

}  // namespace console

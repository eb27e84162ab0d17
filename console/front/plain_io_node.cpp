// The plain front end's input and output in the page's build run by node
// (NODERAWFS), beside the other systems' programs: plain reads and writes,
// with no signals to wait for.
#include <unistd.h>

#include <cerrno>

#include "console/front/plain_io.h"
#include "console/front/write_all.h"

namespace console {

namespace {

class Descriptors : public PlainIo {
 public:
  Descriptors(int in, int out) : in_(in), out_(out) {}
  int read(unsigned char* buf, int size) override {
    ssize_t n;
    do n = ::read(in_, buf, static_cast<std::size_t>(size));
    while (n < 0 && errno == EINTR);
    return static_cast<int>(n);
  }
  int write(const char* data, std::size_t n) override { return write_all(out_, data, n); }

 private:
  int in_, out_;
};

}  // namespace

std::unique_ptr<PlainIo> open_plain_io(int input_fd, int output_fd) {
  return std::make_unique<Descriptors>(input_fd, output_fd);
}

}  // namespace console

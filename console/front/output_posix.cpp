// Writing that waits with the signals let in.
#include "console/front/output_posix.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "console/front/write_all.h"

namespace console {

Output::Output(int fd, Signals& signals) : signals_(signals), fd_(fd) {
  struct stat st;
  if (fstat(fd, &st) != 0 || !(S_ISFIFO(st.st_mode) || (S_ISCHR(st.st_mode) && isatty(fd)))) return;
  // Opening the descriptor's file again makes a description of its own
  // (where /proc is missing, or the reader has gone, fd is written as it is).
  own_ = open(("/proc/self/fd/" + std::to_string(fd)).c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (own_ >= 0) fd_ = own_;
}

Output::~Output() {
  if (own_ >= 0) close(own_);
}

int Output::write(const char* data, std::size_t n) {
  for (std::size_t done = 0;;) {
    std::size_t went = 0;
    int error = write_all(fd_, data + done, n - done, &went);
    done += went;
    if (error != EAGAIN) return error;
    // full: waits for room, or for a signal
    if (signals_.wait(fd_, -1, POLLOUT) < 0 && signals_.caught()) return EINTR;
  }
}

}  // namespace console

// Writing bytes whole.
#include "console/front/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace console {

int write_all(int fd, const char* data, std::size_t n, std::size_t* written) {
  std::size_t done = 0;
  int error = 0;
  while (done < n) {
    ssize_t w = ::write(fd, data + done, n - done);
    // A signal came before any byte went: done stands, and the same bytes are tried again.
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      // A write of 0 sets no errno, and repeating it could loop forever.
      error = w < 0 ? errno : EIO;
      break;
    }
    done += static_cast<std::size_t>(w);
  }
  if (written) *written = done;
  return error;
}

}  // namespace console

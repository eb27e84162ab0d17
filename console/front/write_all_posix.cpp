// Writing bytes whole.
#include "console/front/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace console {

int write_all(int fd, const char* data, std::size_t n) {
  for (std::size_t done = 0; done < n;) {
    ssize_t w = ::write(fd, data + done, n - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return w < 0 ? errno : EIO;
    done += static_cast<std::size_t>(w);
  }
  return 0;
}

}  // namespace console

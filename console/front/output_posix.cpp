// Writing that waits with the signals let in, and never in the write.
#include "console/front/output_posix.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>

namespace console {

namespace {

// What one write surely takes, without a description of our own, once
// poll says fd takes some: a pipe that is not full takes up to PIPE_BUF
// bytes whole (Linux puts them in a page of their own); a terminal
// promises room for one byte only.
constexpr std::size_t pipe_most = PIPE_BUF, terminal_most = 1;

long milliseconds_now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000L + t.tv_nsec / 1000000L;
}

}  // namespace

bool open_for_writing(int fd) {
  int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && (flags & O_ACCMODE) != O_RDONLY;
}

Output::Output(int fd) : fd_(fd) {
  struct stat st;
  int flags = fcntl(fd, F_GETFL);
  // a description that does not block, and one that cannot be written, are written as they are
  if (flags < 0 || (flags & O_NONBLOCK) || !open_for_writing(fd) || fstat(fd, &st) != 0) return;
  if (S_ISSOCK(st.st_mode)) {
    socket_ = true;
    return;
  }
  const bool terminal = S_ISCHR(st.st_mode) && isatty(fd);
  if (!S_ISFIFO(st.st_mode) && !terminal) return;
  // Opening the descriptor's file again makes a description of its own,
  // for writing only; no heap, for it may be what ran out.
  char path[32];
  std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
  own_ = open(path, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (own_ >= 0) fd_ = own_;
  else most_ = terminal ? terminal_most : pipe_most;  // no /proc, or a FIFO's reader gone
}

Output::~Output() {
  if (own_ >= 0) close(own_);
}

long Output::write_now(const char* data, std::size_t n) {
  if (socket_) return send(fd_, data, n, MSG_DONTWAIT);
  if (most_ > 0) {
    pollfd ready{fd_, POLLOUT, 0};
    if (poll(&ready, 1, 0) <= 0) {
      errno = EAGAIN;
      return -1;
    }
    n = std::min(n, most_);  // a reader gone, or a hang-up: the write says so
  }
  return ::write(fd_, data, n);
}

int Output::write(const char* data, std::size_t n, Signals& signals) {
  for (std::size_t done = 0; done < n;) {
    long w = write_now(data + done, n - done);
    if (w > 0) {
      done += static_cast<std::size_t>(w);
    } else if (w == 0) {
      return EIO;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // full: waits for room, or for a signal
      if (signals.wait(fd_, -1, POLLOUT) < 0 && signals.caught()) return EINTR;
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

void Output::write_within(const char* data, std::size_t n, int ms) {
  const long end = milliseconds_now() + ms;
  for (std::size_t done = 0; done < n;) {
    long w = write_now(data + done, n - done);
    if (w > 0) {
      done += static_cast<std::size_t>(w);
      continue;
    }
    if (w == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return;
    const long left = end - milliseconds_now();
    if (left <= 0) return;
    pollfd room{fd_, POLLOUT, 0};
    poll(&room, 1, static_cast<int>(left));
  }
}

}  // namespace console

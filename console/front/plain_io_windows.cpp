// The plain front end's input and output on Windows. A thread of their own
// reads the bytes, so that the program waits for them and for the console's
// control events at once: a read of a pipe or a file is a wait no event
// ends. What is typed at a console comes as UTF-8, as a pipe carries it,
// whatever the code page; the pages go out through write_all, as text at a
// console.
#include <io.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "console/front/plain_io.h"
#include "console/front/windows_process.h"
#include "console/front/write_all.h"

namespace console {

namespace {

// Bytes from fd as a read gives them: how many came, 0 at the end, -1 when
// the read failed.
int read_once(int fd, unsigned char* buf, int size) {
  HANDLE in = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  DWORD mode;
  if (!GetConsoleMode(in, &mode)) return _read(fd, buf, static_cast<unsigned>(size));
  // The console's own line editing and echo, as a terminal's; three bytes
  // of UTF-8 at most for each UTF-16 unit.
  std::vector<wchar_t> typed(static_cast<std::size_t>(size / 3));
  DWORD units = 0;
  if (!ReadConsoleW(in, typed.data(), static_cast<DWORD>(typed.size()), &units, nullptr)) return -1;
  return WideCharToMultiByte(CP_UTF8, 0, typed.data(), static_cast<int>(units), reinterpret_cast<char*>(buf), size,
                             nullptr, nullptr);
}

// What the reading thread shares with the front end's input; the thread
// keeps it as long as it may still be reading, past the input's end.
struct Reads {
  explicit Reads(int in) : fd(in) {}
  ~Reads() {
    CloseHandle(asked);
    CloseHandle(done);
  }
  const int fd;
  HANDLE asked = CreateEventW(nullptr, FALSE, FALSE, nullptr);  // a read of up to size bytes
  HANDLE done = CreateEventW(nullptr, FALSE, FALSE, nullptr);   // n bytes in buf
  unsigned char buf[4096];
  int size = 0, n = 0;
};

class Descriptors : public PlainIo {
 public:
  Descriptors(int in, int out) : reads_(std::make_shared<Reads>(in)), out_(out) {
    std::thread([reads = reads_] {
      for (int n = 1; n > 0;) {
        WaitForSingleObject(reads->asked, INFINITE);
        reads->n = n = read_once(reads->fd, reads->buf, reads->size);
        SetEvent(reads->done);
      }
    }).detach();
  }

  int read(unsigned char* buf, int size) override {
    if (ended_) return 0;  // after the end, the end again
    if (!asked_) {
      reads_->size = std::min<int>(size, sizeof reads_->buf);
      SetEvent(reads_->asked);
      asked_ = true;
    }
    const HANDLE waits[] = {stop_event(), reads_->done};
    if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) return -1;
    asked_ = false;
    ended_ = reads_->n <= 0;
    if (reads_->n > 0) std::memcpy(buf, reads_->buf, static_cast<std::size_t>(reads_->n));
    return reads_->n;
  }

  int write(const char* data, std::size_t n) override { return write_all(out_, data, n); }

 private:
  std::shared_ptr<Reads> reads_;
  int out_;
  bool asked_ = false;  // a read is under way
  bool ended_ = false;  // the reads have ended
};

}  // namespace

std::unique_ptr<PlainIo> open_plain_io(int input_fd, int output_fd) {
  return std::make_unique<Descriptors>(input_fd, output_fd);
}

}  // namespace console

// The plain front end's bytes on Windows: the console's control events end
// the program at its read; what is typed at a console comes as UTF-8, as a
// pipe carries it, whatever the code page.
#include <io.h>

#include <vector>

#include "console/front/byte_source.h"
#include "console/front/windows_process.h"

namespace console {

namespace {

class Descriptor : public ByteSource {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}

  // Ctrl+C and the window's closing make it fail, by the control handler.
  int read(unsigned char* buf, int size) override {
    if (stop_asked()) return -1;
    HANDLE in = reinterpret_cast<HANDLE>(_get_osfhandle(fd_));
    DWORD mode;
    int n = -1;
    if (!GetConsoleMode(in, &mode)) {
      n = _read(fd_, buf, static_cast<unsigned>(size));
    } else {
      // The console's own line editing and echo, as a terminal's; three
      // bytes of UTF-8 at most for each UTF-16 unit.
      std::vector<wchar_t> typed(static_cast<std::size_t>(size / 3));
      DWORD units = 0;
      if (ReadConsoleW(in, typed.data(), static_cast<DWORD>(typed.size()), &units, nullptr))
        n = WideCharToMultiByte(CP_UTF8, 0, typed.data(), static_cast<int>(units), reinterpret_cast<char*>(buf),
                                size, nullptr, nullptr);
    }
    return stop_asked() ? -1 : n;
  }

 private:
  int fd_;
};

}  // namespace

std::unique_ptr<ByteSource> open_byte_source(int fd) { return std::make_unique<Descriptor>(fd); }

}  // namespace console

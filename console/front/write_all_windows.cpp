// Writing bytes whole on Windows: to a file or a pipe as they are, to a
// console as the text they are in UTF-8.
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "console/front/utf16.h"
#include "console/front/win32.h"
#include "console/front/write_all.h"

namespace console {

namespace {

// The text in the console's own UTF-16, whatever its code page, in parts
// that older consoles take in one write (they take some 64 KiB); a form
// feed moves down a row, as at a terminal, in place of showing a glyph.
// went: the bytes of the text that went, those of a line feed for a form
// feed's.
int write_console(HANDLE console, const char* data, std::size_t n, std::size_t& went) {
  std::wstring text = utf16(std::string_view(data, n));
  std::replace(text.begin(), text.end(), L'\f', L'\n');
  for (std::size_t done = 0; done < text.size();) {
    DWORD part = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 8192)), written = 0;
    if (part > 1 && IS_HIGH_SURROGATE(text[done + part - 1])) --part;  // a character stays whole
    if (!WriteConsoleW(console, text.data() + done, part, &written, nullptr) || written == 0) {
      went = utf8(std::wstring_view(text.data(), done)).size();
      return EIO;
    }
    done += written;
  }
  went = n;
  return 0;
}

// The bytes to a file or a pipe as they are; went: how many went.
int write_bytes(int fd, const char* data, std::size_t n, std::size_t& went) {
  // No CR before each LF, whoever writes first: the answers to --help and
  // --version too, written before any front end is chosen.
  _setmode(fd, _O_BINARY);
  for (went = 0; went < n;) {
    int w = _write(fd, data + went, static_cast<unsigned>(std::min<std::size_t>(n - went, 1u << 30)));
    if (w > 0) {
      went += static_cast<std::size_t>(w);
      continue;
    }
    if (w >= 0) return EIO;
    // The C runtime gives EINVAL for a pipe whose reader went away. Wine
    // reports ERROR_INVALID_HANDLE instead when the reader goes away while
    // a write waits for room in the pipe, as a write longer than the room
    // left does: on a handle that is a pipe, that is the same end.
    const DWORD why = _doserrno;
    const bool pipe = GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(fd))) == FILE_TYPE_PIPE;
    if (why == ERROR_NO_DATA || why == ERROR_BROKEN_PIPE || why == ERROR_PIPE_NOT_CONNECTED ||
        (why == ERROR_INVALID_HANDLE && pipe))
      return EPIPE;
    return errno;
  }
  return 0;
}

}  // namespace

int write_all(int fd, const char* data, std::size_t n, std::size_t* written) {
  HANDLE out = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  DWORD mode;
  std::size_t went = 0;
  int error = GetConsoleMode(out, &mode) ? write_console(out, data, n, went) : write_bytes(fd, data, n, went);
  if (written) *written = went;
  return error;
}

}  // namespace console

// Writing bytes to a file descriptor whole, one file per platform.
#pragma once

#include <cstddef>

namespace console {

// Writes the n bytes at data to fd, again after an interrupted or partial
// write, and returns 0, or the error that stopped it (EIO for a write that
// took nothing, EPIPE for a reader that went away); written, when given,
// counts the bytes that went. With signals, async-signal-safe, for what a
// fault writes. On Windows, a console takes them as UTF-8 text.
int write_all(int fd, const char* data, std::size_t n, std::size_t* written = nullptr);

}  // namespace console

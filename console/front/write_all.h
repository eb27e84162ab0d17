// Writing bytes to a file descriptor whole.
#pragma once

#include <cstddef>

namespace console {

// Writes the n bytes at data to fd, again after an interrupted or partial
// write, and returns 0, or the error that stopped it (EIO for a write that
// took nothing). Async-signal-safe, for what a fault writes.
int write_all(int fd, const char* data, std::size_t n);

}  // namespace console

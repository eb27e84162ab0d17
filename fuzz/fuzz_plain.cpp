// Arbitrary bytes as the standard input of a whole session through the
// plain front end: it ends with 0 or 255, and writes whole pages holding no
// control byte but the line feed and the form feed.
#include <sys/mman.h>
#include <unistd.h>

#include <clocale>
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "console/front/plain.h"
#include "menus/menus.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

int file_with(const std::uint8_t* data, std::size_t size) {
  int fd = memfd_create("calculadora", 0);
  for (std::size_t done = 0; done < size;) {
    ssize_t n = write(fd, data + done, size - done);
    check(n > 0);
    done += static_cast<std::size_t>(n);
  }
  lseek(fd, 0, SEEK_SET);
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  int in = file_with(data, size), out = memfd_create("pages", 0);
  int status;
  {
    console::Plain plain(in, out);
    status = console::run(plain, "calculadora", menus::main);
    check(plain.write_error() == 0);
  }
  check(status == 0 || status == 255);

  off_t length = lseek(out, 0, SEEK_END);
  std::string pages(static_cast<std::size_t>(length), '\0');
  check(pread(out, pages.data(), pages.size(), 0) == length);
  close(in);
  close(out);
  bool line_start = true;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(pages[i]);
    check(c >= 32 || c == '\n' || c == '\f');
    check(c != 127);
    if (c == '\f') check(line_start && i + 1 < pages.size() && pages[i + 1] == '\n');
    line_start = c == '\n';
  }
  check(line_start);
  return 0;
}

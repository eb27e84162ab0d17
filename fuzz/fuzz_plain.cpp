// Arbitrary bytes as the standard input of a whole session through the
// plain front end, in each character set: it ends with 0 or 255, and
// writes whole pages holding no control byte but the line feed and the
// form feed, nor a C1 control in Latin-1, nor a byte beyond ASCII in ASCII,
// and nothing but whole characters of the set.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <string>

#include "console/console.h"
#include "console/front/plain.h"
#include "fuzz/locales.h"
#include "menus/menus.h"

namespace {

using fuzz::check;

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

std::string pages_of(const std::uint8_t* data, std::size_t size) {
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
  return pages;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::in_every_locale([&](fuzz::Set set) {
    const std::string pages = pages_of(data, size);
    bool line_start = true;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(pages[i]);
      check(c >= 32 || c == '\n' || c == '\f');
      check(c != 127);
      if (set == fuzz::Set::latin1) check(c < 0x80 || c >= 0xA0);
      if (set == fuzz::Set::ascii) check(c < 0x80);
      if (c == '\f') check(line_start && i + 1 < pages.size() && pages[i + 1] == '\n');
      line_start = c == '\n';
    }
    check(line_start);
    std::mbstate_t state{};
    for (std::size_t i = 0; i < pages.size();) {
      std::size_t n = std::mbrlen(pages.data() + i, pages.size() - i, &state);
      check(n != static_cast<std::size_t>(-1) && n != static_cast<std::size_t>(-2));
      i += n == 0 ? 1 : n;
    }
  });
  return 0;
}

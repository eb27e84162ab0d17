// Arbitrary bytes as the keys of a whole session from the start-up menu;
// the end of the bytes closes the console.
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "console/front/memory.h"
#include "menus/menus.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  console::Memory keys(std::string(reinterpret_cast<const char*>(data), size), false);
  int status = console::run(keys, "calculadora", menus::main);
  if (status != 0 && status != 255) __builtin_trap();
  return 0;
}

// Taking the terminal, and giving it back on every way out.
#include "console/front/hold_posix.h"

#include <unistd.h>

#include <cstring>

namespace console {

namespace {

// What a fault gives back: async-signal-safe, so kept in plain storage.
termios modes;
Output* out = nullptr;
char fault_bytes[Hold::fault_room];
std::size_t fault_length = 0;

// The one restore. The modes are put back at once: waiting for output to
// drain would wait on a terminal that reads nothing.
void give_back(const char* bytes, std::size_t n, Signals* signals) {
  tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  if (signals) out->write(bytes, n, *signals);  // a terminal gone has nothing left to show
  else out->write_within(bytes, n, way_out_wait_ms);
}

void give_back_at_fault() { give_back(fault_bytes, fault_length, nullptr); }

}  // namespace

Hold::Hold(Output& output, Signals& signals) : out_(output), signals_(signals) {
  tcgetattr(STDIN_FILENO, &modes);
  out = &out_;
  fault_length = 0;
  on_fault(give_back_at_fault);
}

Hold::~Hold() { on_fault(nullptr); }

void Hold::take() {
  termios raw = modes;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cflag |= CS8;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
}

void Hold::lend(std::string_view bytes) { give_back(bytes.data(), bytes.size(), &signals_); }

void Hold::end(std::string_view bytes) {
  give_back(bytes.data(), bytes.size(), &signals_);
  on_fault(nullptr);
}

void Hold::set_fault_bytes(std::string_view bytes) {
  fault_length = bytes.size() <= sizeof fault_bytes ? bytes.size() : 0;
  if (fault_length > 0) std::memcpy(fault_bytes, bytes.data(), fault_length);
}

}  // namespace console

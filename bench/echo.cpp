// The least a program that echoes keys does: raw mode, then each byte read
// written back, until 'q'. It waits in ppoll, as a program that must also
// hear a signal or a resize while it waits for a key does. The
// benchmark's floor for a key typed.
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>

int main() {
  termios saved, raw;
  tcgetattr(STDIN_FILENO, &saved);
  raw = saved;
  cfmakeraw(&raw);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  const char ready[] = "echo ready\r\n";
  if (write(STDOUT_FILENO, ready, sizeof ready - 1) < 0) return 1;
  char c;
  pollfd in{STDIN_FILENO, POLLIN, 0};
  while (ppoll(&in, 1, nullptr, nullptr) == 1 && read(STDIN_FILENO, &c, 1) == 1 && c != 'q')
    if (write(STDOUT_FILENO, &c, 1) < 0) break;
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return 0;
}

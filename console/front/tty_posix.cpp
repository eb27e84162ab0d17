// The terminal's modes, keys, title and restore.
#include "console/front/tty_posix.h"

#include <unistd.h>

#include <climits>
#include <cerrno>
#include <cstring>
#include <cwchar>

#include "console/console.h"
#include "console/front/write_all.h"
#include "console/window.h"

namespace console {

namespace {

// How long an ESC waits for the rest of a key's sequence.
constexpr int escape_delay_ms = 25;

// What a fault gives back: async-signal-safe, so kept in plain storage,
// with room for a title of the longest path.
termios fault_modes;
char fault_bytes[PATH_MAX + 512];
std::size_t fault_length = 0;

// The longest start of text, whole characters, of at most n bytes.
std::string_view whole_characters(std::string_view text, std::size_t n) {
  std::mbstate_t state{};
  std::size_t end = 0;
  while (end < text.size()) {
    std::size_t length = std::mbrlen(text.data() + end, text.size() - end, &state);
    if (length == 0 || length > text.size() - end) length = 1;  // none in a shown title; one byte if so
    if (end + length > n) break;
    end += length;
  }
  return text.substr(0, end);
}

void restore_after_fault() {
  tcsetattr(STDIN_FILENO, TCSANOW, &fault_modes);
  write_all(STDOUT_FILENO, fault_bytes, fault_length);
}

}  // namespace

TtyFrontend::TtyFrontend() {
  tcgetattr(STDIN_FILENO, &modes_);
  fault_modes = modes_;
  fault_length = 0;
  on_fault(restore_after_fault);
  raw_modes();
}

TtyFrontend::~TtyFrontend() { restore(nullptr); }

Event TtyFrontend::size_event() const {
  Event e{Event::resize};
  e.rows = Screen::view_rows;
  e.cols = Screen::cols;
  size(e.rows, e.cols);
  return e;
}

Event TtyFrontend::next(bool wait) {
  for (;;) {
    if (size_changed_) {
      size_changed_ = false;
      return size_event();
    }
    TermKey k = keys_.next();
    if (k.kind == TermKey::key) return {Event::key, k.code};
    if (k.kind == TermKey::scroll) {
      if (!moves_view()) continue;
      Event e{Event::scroll};
      e.scroll_key = k.scroll_key;
      return e;
    }
    if (!wait) return {};
    int ready = signals_.wait(STDIN_FILENO, keys_.waiting() ? escape_delay_ms : -1);
    if (ready < 0) return {Event::closed};
    if (signals_.suspend_asked()) suspend();
    if (signals_.continued()) {  // after a suspension of ours or a stop of someone else's
      raw_modes();
      taken_again();
      size_changed_ = true;
    } else if (signals_.resized()) {
      resized();
      size_changed_ = true;
    }
    if (ready == 0) {
      if (keys_.waiting()) {
        k = keys_.timed_out();
        if (k.kind == TermKey::key) return {Event::key, k.code};
      }
      continue;
    }
    unsigned char buf[256];
    ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) return {Event::closed};
    if (n > 0) keys_.push(buf, static_cast<std::size_t>(n));
  }
}

void TtyFrontend::present(const Picture& picture) {
  if (picture.title) set_title(*picture.title);
  draw(picture);
}

void TtyFrontend::finish(const Picture& last, int) {
  draw(last);
  restore(&last);
}

void TtyFrontend::restore(const Picture* last) {
  if (restored_) return;
  restored_ = true;
  tcsetattr(STDIN_FILENO, TCSADRAIN, &modes_);
  on_fault(nullptr);
  if (last) later(last_words(*last));
  if (last) set_title(last->screen->title);
  else if (!title_.empty()) set_title(inactive_title(title_));
  send("");
  signals_.release();  // re-raises a signal that ends with its default
}

void TtyFrontend::suspend() {
  send(drawing_end_);
  tcsetattr(STDIN_FILENO, TCSADRAIN, &modes_);
  signals_.suspend();
}

void TtyFrontend::raw_modes() {
  termios raw = modes_;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cflag |= CS8;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
}

void TtyFrontend::set_drawing_end(std::string_view bytes) {
  drawing_end_ = bytes;
  prepare_fault();
}

// What a fault writes: the drawing's end, then the title made inactive,
// every sequence whole (where the room runs out the title is shortened,
// never its sequence cut).
void TtyFrontend::prepare_fault() {
  std::string bytes = drawing_end_.size() <= sizeof fault_bytes ? drawing_end_ : std::string();
  const std::string opening = "\033]2;" + std::string(inactive_before), closing = std::string(inactive_after) + "\a";
  if (takes_titles && !title_.empty() && bytes.size() + opening.size() + closing.size() < sizeof fault_bytes) {
    bytes += opening;
    bytes += whole_characters(title_, sizeof fault_bytes - bytes.size() - closing.size());
    bytes += closing;
  }
  fault_length = bytes.size();
  std::memcpy(fault_bytes, bytes.data(), fault_length);
}

void TtyFrontend::send(std::string_view text) {
  if (!waiting_.empty()) {
    waiting_ += text;
    text = waiting_;
  }
  out_.write(text.data(), text.size());  // a terminal gone has nothing left to show
  waiting_.clear();
}

void TtyFrontend::set_title(const std::string& title) {
  title_ = title;
  if (takes_titles) later("\033]2;" + title + "\a");
  prepare_fault();
}

}  // namespace console

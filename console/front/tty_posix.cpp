// The terminal's modes, keys, title and restore.
#include "console/front/tty_posix.h"

#include <unistd.h>

#include <cerrno>
#include <cwchar>

#include "console/console.h"
#include "console/window.h"

namespace console {

namespace {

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

}  // namespace

TtyFrontend::TtyFrontend() { hold_.take(); }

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
    int ready = signals_.wait(STDIN_FILENO, keys_.waiting() ? keys_.patience_ms() : -1);
    if (ready < 0) return {Event::closed};
    // a wait cut short by a signal is no time run out
    bool signalled = false;
    if (int stop = signals_.suspend_asked()) {
      suspend(stop);
      signalled = true;
    }
    if (signals_.continued()) {  // after a suspension of ours or a stop of someone else's
      hold_.take();
      taken_again();
      size_changed_ = signalled = true;
    } else if (signals_.resized()) {
      resized();
      size_changed_ = signalled = true;
    }
    if (ready == 0) {
      if (keys_.waiting() && !signalled) {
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
  if (last) later(last_words(*last));
  if (last) set_title(last->screen->title);
  else if (!title_.empty()) set_title(inactive_title(title_));
  hold_.end(waiting_);
  waiting_.clear();
  signals_.release();  // re-raises a signal that ends with its default
}

void TtyFrontend::suspend(int stop) {
  hold_.lend(waiting_ + drawing_end_);
  waiting_.clear();
  signals_.suspend(stop);
}

void TtyFrontend::set_drawing_end(std::string_view bytes) {
  drawing_end_ = bytes;
  prepare_fault();
}

// What a fault writes: the drawing's end, then the title made inactive,
// every sequence whole (where the room runs out the title is shortened,
// never its sequence cut).
void TtyFrontend::prepare_fault() {
  constexpr std::size_t room = Hold::fault_room;
  std::string bytes = drawing_end_.size() <= room ? drawing_end_ : std::string();
  const std::string opening = "\033]2;" + std::string(inactive_before), closing = std::string(inactive_after) + "\a";
  if (takes_titles && !title_.empty() && bytes.size() + opening.size() + closing.size() < room) {
    bytes += opening;
    bytes += whole_characters(title_, room - bytes.size() - closing.size());
    bytes += closing;
  }
  hold_.set_fault_bytes(bytes);
}

void TtyFrontend::send(std::string_view text) {
  if (!waiting_.empty()) {
    waiting_ += text;
    text = waiting_;
  }
  out_.write(text.data(), text.size(), signals_);  // a terminal gone has nothing left to show
  waiting_.clear();
}

void TtyFrontend::set_title(const std::string& title) {
  title_ = title;
  if (takes_titles) later("\033]2;" + title + "\a");
  prepare_fault();
}

}  // namespace console

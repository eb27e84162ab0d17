// The front end for pipes and scripts: keys are the bytes of the input, and
// each screen becomes a page of lines when it is cleared, written out
// before the program waits for keys.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "console/charset.h"
#include "console/front/plain_io.h"
#include "console/frontend.h"

namespace console {

class Plain : public Frontend {
 public:
  Plain(int input_fd, int output_fd) : io_(open_plain_io(input_fd, output_fd)) {}
  // Keys are bytes read: nothing is shown while they are waited for.
  Event next(bool wait) override;
  void clearing(const Screen& screen) override { page(screen); }
  void finish(const Picture& last, int) override {
    page(*last.screen);
    flush();
  }
  // The error of the first write that failed, or 0; after one, nothing more
  // is written and the keys end.
  int write_error() const { return write_error_; }

 private:
  void page(const Screen& screen);
  void opening(int byte);
  void flush();
  std::unique_ptr<PlainIo> io_;
  Decoder decoder_;
  unsigned char buf_[4096];
  int have_ = 0, next_ = 0;
  // The first bytes, while they may be a byte order mark
  unsigned char opening_[3];
  int opening_count_ = 0;
  bool opened_ = false;
  bool after_cr_ = false;
  bool input_ended_ = false;
  int write_error_ = 0;
  std::string latin1_;  // a page as the screen holds it
  std::string page_;    // the pages not yet written, in its first pending_ bytes
  std::size_t pending_ = 0;
};

// Runs program on the plain front end over the two file descriptors, titled
// title, and returns its status, or 1 when the output could not be written
// (saying why on standard error, unless the reader went away).
int run_plain(int input_fd, int output_fd, const std::string& title, const std::function<int()>& program);

// For standard output that failed with error: says why on standard error
// (unless the reader went away) and gives the status for it, 1.
int unwritten_output(int error);

}  // namespace console

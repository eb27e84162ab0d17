// Terminal handling in one place, for every front end on a terminal: the
// hold on the terminal (hold_posix.h), given back on every way out; the
// signals; the keys, read from the terminal's bytes; the title; and the
// last screen left in view. How each kind of terminal is drawn on lives in
// a file of its own.
#pragma once

#include <unistd.h>

#include <string>
#include <string_view>

#include "console/frontend.h"
#include "console/front/hold_posix.h"
#include "console/front/keyboard.h"
#include "console/front/output_posix.h"
#include "console/front/signals_posix.h"

namespace console {

class TtyFrontend : public Frontend {
 public:
  ~TtyFrontend() override;
  // The next key or key that moves the view in the bytes read; none while
  // typed keys wait (a paste is drawn once, at its end), else, waiting, a
  // resize when the terminal changed size or was taken again after a
  // suspension.
  Event next(bool wait) final;
  void present(const Picture& picture) final;
  void finish(const Picture& last, int status) final;

 protected:
  // Saves the terminal's modes, catches the signals and takes raw modes,
  // before anything is drawn.
  TtyFrontend();

  // Draws the picture (its title is this base's).
  virtual void draw(const Picture& picture) = 0;
  // The terminal's rows and columns, which the window is, and whether it
  // can show the view moved; nothing when it shows the whole view alone.
  virtual bool size(int& /*rows*/, int& /*cols*/) const { return false; }
  virtual bool moves_view() const { return false; }
  // The terminal changed size: the next draw draws everything.
  virtual void resized() {}
  // The program takes the terminal again after a suspension: what goes to it
  // first (the alternate screen) waits to go (later), and the next draw
  // draws everything, whatever the terminal shows now.
  virtual void taken_again() = 0;
  // Written once the modes are back: what leaves the last screen in view
  // with a row below it for the shell's prompt.
  virtual std::string last_words(const Picture& last) = 0;

  // What gives the drawing back (the alternate screen left, the cursor
  // shown): written after the modes on a fault, and before them at a
  // suspension.
  void set_drawing_end(std::string_view bytes);
  // Writes text to the terminal in one write, after what waits to go with
  // the next (later), so that an update reaches the terminal whole.
  void send(std::string_view text);
  void later(std::string_view text) { waiting_ += text; }

  bool takes_titles = false;

 private:
  // The resize the console is told of next.
  Event size_event() const;
  // Gives the terminal back for good, with last in view when it is the end
  // of the program; only the first call does anything.
  void restore(const Picture* last);
  // A suspension asked for by the signal stop: the terminal given back, the
  // process stopped; and taken again when it continues.
  void suspend(int stop);
  void set_title(const std::string& title);
  void prepare_fault();

  Signals signals_{true};
  Output out_{STDOUT_FILENO};
  Hold hold_{out_, signals_};
  KeyParser keys_;
  bool restored_ = false;
  bool size_changed_ = true;  // the console is yet to be told the terminal's size
  std::string title_;
  std::string drawing_end_;  // what gives the drawing back: on a fault, and at a suspension
  std::string waiting_;
};

}  // namespace console

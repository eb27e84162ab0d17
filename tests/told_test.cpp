// What a screen reader is told, picture after picture, on the in-memory console.
#include "console/told.h"

#include <gtest/gtest.h>

#include <string>

#include "console/window.h"
#include "harness.h"

namespace {

using console::Picture;
using console::Screen;
using console::Told;

// The picture keeps a pointer to the screen, not a copy, so the screen must outlive it. The window
// is the full view, so nothing is cut off at its edges.
Picture picture_of(const Screen& s, console::Moved moved = {}, bool ring = false) {
  Picture p;
  p.screen = &s;
  p.window = console::window(s, moved, Screen::view_rows, Screen::cols);
  p.ring = ring;
  return p;
}

TEST(Told, AScreenAfterAClearIsOneSentenceOfItsTitleAndItems) {
  Recorded r = run_keys("");
  Told told;
  EXPECT_EQ(console::tell(told, picture_of(r.wait(0)), -1),
            latin1("Escolha a operação: 1 Multiplicação, 2 Divisão, 3 Soma, 4 Subtração, 5 Exponencial, "
                   "6 Logaritmo, 7 Funções Trigonométricas, 8 Conversões, 9 Funções Matemáticas. "
                   "Autor:Equipe Calculadora\n"));
}

// Each pass needs a fresh Told, as it remembers what was already said. The last picture adds the
// typed 2: passing that key as echoed silences it, while -1, no key, gets it told.
TEST(Told, WhatTheProgramAddsIsToldOnceAndAKeysEchoOnlyWhereTheReaderDidNotSayIt) {
  Recorded r = run_keys("12");
  for (int echoed : {int{'2'}, -1}) {
    Told told;
    console::tell(told, picture_of(r.wait(0)), -1);
    EXPECT_EQ(console::tell(told, picture_of(r.wait(1)), -1), "Digite o primeiro numero\n");
    EXPECT_EQ(console::tell(told, picture_of(r.wait(1)), -1), "") << "nothing new";
    EXPECT_EQ(console::tell(told, picture_of(r.wait(2)), echoed), echoed < 0 ? "2\n" : "");
  }
}

// Forty lines, each with its line end, leave the cursor on row 41, so the unmoved 25-row view
// spans 17 to 41 and ten rows up spans 7 to 31. The first tell uses up the text; the last repeats
// the view before it, leaving only the bell.
TEST(Told, AScrollKeySaysTheRowsOnViewAndALoneBellIsSaid) {
  Screen s;
  for (int i = 1; i <= 40; ++i) s.write("linha " + std::to_string(i) + "\n");
  Told told;
  console::tell(told, picture_of(s), -1);
  const console::Moved up{-10, 0};
  EXPECT_EQ(console::tell(told, picture_of(s, up), -1), "linhas 7 a 31 de 41\n");
  EXPECT_EQ(console::tell(told, picture_of(s), -1), "linhas 17 a 41 de 41\n");
  EXPECT_EQ(console::tell(told, picture_of(s, {}, true), -1), "bipe\n");
}

}  // namespace

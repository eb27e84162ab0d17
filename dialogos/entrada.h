// Reading an item's operands. Each routine prints its prompt and reads; a
// refused entry is taken back whole (the screen returns to how it stood
// before the prompt), the bell rings and the prompt's place says what is
// wanted, and it reads again, so that the rows below a prompt end up as
// after a right first entry. The end of input abandons the item, saying so.
#pragma once

#include "console/console.h"
#include "text/latin1.h"

namespace dialogos {

// Each returns false, after the end-of-input message, when the input has
// ended; the operand keeps its value unless one was read.
bool ler_int(const char* prompt, short* v);
bool ler_real(const char* prompt, float* v);
// A word of binary digits, refused until it has only 0 and 1.
bool ler_binario(const char* prompt, char (&str)[console::line_max + 1]);

// One integer standing alone as a word: 1 when read into v, 0 when what was
// typed is no integer, console::eof when the input has ended.
int tenta_int(short* v);

// The loop behind the routines above: prints prompt, then calls tentativa,
// one attempt that reads with scanf and answers 1 (accepted), 0 (refused)
// or console::eof; after a refusal the screen is put back and recusa prints
// what is wanted, and it asks again.
template <class Tentativa, class Recusa>
bool pergunta(const char* prompt, Tentativa tentativa, Recusa recusa) {
  console::Mark antes;
  console::printf("%s", prompt);
  for (;;) {
    int r = tentativa();
    if (r == 1) return true;
    if (r == console::eof) {
      using namespace text::literals;
      console::printf("%s",
                      "\n Fim da entrada: não dá mais para digitar números nesta sessão."
                      "\n Os menus ainda respondem às teclas; Ctrl+C encerra o programa."_latin1);
      return false;
    }
    console::discard_line();
    antes.put_back();
    console::printf("\a");
    recusa();
  }
}

}  // namespace dialogos

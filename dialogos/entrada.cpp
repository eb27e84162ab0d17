// Reading an item's operands, and the refusals that say what is wanted.
#include "dialogos/entrada.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "text/latin1.h"

namespace dialogos {

using namespace text::literals;

namespace {

// The prompt rewritten as a refusal, in its place: its leading line feeds,
// " Valor inválido, ", its words (the first in lower case, without a final
// '='), what is wanted in parentheses, and the prompt's own ending (a line
// feed or a tab where it had one) so that the entry goes where it went.
void recusa(const char* prompt, const char* pedido) {
  const char* p = prompt;
  while (*p == '\n') ++p;
  int avancos = static_cast<int>(p - prompt);
  while (*p == ' ') ++p;
  const char* fim = p + std::strlen(p);
  char ultimo = fim > p ? fim[-1] : '\0';
  while (fim > p && (fim[-1] == ' ' || fim[-1] == '\n' || fim[-1] == '\t' || fim[-1] == '=')) --fim;
  char palavras[console::line_max + 1];
  std::snprintf(palavras, sizeof palavras, "%.*s", static_cast<int>(fim - p), p);
  if (fim - p > 1 && p[0] >= 'A' && p[0] <= 'Z' && p[1] >= 'a' && p[1] <= 'z') palavras[0] += 'a' - 'A';
  const char* final = ultimo == '\n' ? ":\n" : ultimo == '\t' ? ":\t" : ": ";
  console::printf("%.*s Valor inválido, %s (%s)%s"_latin1, avancos, prompt, palavras, pedido, final);
}

// What was read counts when it stands alone as a word: "1.5" is no integer,
// "12abc" no number.
int palavra_inteira(int r) {
  if (r == console::eof) return console::eof;
  return r == 1 && console::at_word_end() ? 1 : 0;
}

// One number into v, standing alone as a word and, for a real, finite.
template <class T>
int tenta_numero(const char* formato, T* v) {
  T n;
  int r = palavra_inteira(console::scanf(formato, &n));
  if (r == 1 && !std::isfinite(static_cast<double>(n))) r = 0;
  if (r == 1) *v = n;
  return r;
}

}  // namespace

int tenta_int(short* v) { return tenta_numero("%d", v); }

bool ler_int(const char* prompt, short* v) {
  return pergunta(prompt, [&] { return tenta_int(v); }, [&] { recusa(prompt, "um inteiro"); });
}

bool ler_real(const char* prompt, float* v) {
  return pergunta(prompt, [&] { return tenta_numero("%f", v); }, [&] { recusa(prompt, "por exemplo 2,5"); });
}

bool ler_binario(const char* prompt, char (&str)[console::line_max + 1]) {
  return pergunta(
      prompt,
      [&] {
        int r = palavra_inteira(console::scanf("%s", str));
        if (r != 1) return r;
        return std::strspn(str, "01") == std::strlen(str) ? 1 : 0;
      },
      [&] { recusa(prompt, "só 0 e 1"_latin1); });
}

}  // namespace dialogos

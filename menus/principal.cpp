// The two main menus, the repeat prompt and the ESC that nests them.
#include "console/console.h"
#include "console/keys.h"
#include "dialogos/dialogos.h"
#include "menus/menus.h"
#include "text/latin1.h"

namespace menus {

using namespace text::literals;

namespace {

// What one main menu says that the other words another way: the texts of
// items 1 to 6, and the message for a key that picks no item.
struct Textos {
  dialogos::TextosAritmetica itens;
  const char* invalido;
};

// The start-up menu's: every first prompt after a line feed, the labels
// after a blank.
const Textos inicial = {
    {{"\n Digite o primeiro numero ", " Digite o segundo numero ", " Resultado=%10.2f"},
     {"\n Digite o primeiro numero ", " Digite o segundo numero ", " Resultado = %10.2f"},
     {"\n Digite o primeiro numero ", " Digite o segundo numero ", " Resultado = %10.2f"},
     {"\n Digite o primeiro numero ", " Digite o segundo numero ", " Resultado = %10.2f"},
     {"\n Digite o numero ", "Diga o expoente", " Resultado=%10.2f"},
     {"\n Digite o numero ", nullptr, " Resultado=%10.2f"}},
    "\aNumero Inválido"_latin1,
};

// The return menu's: a line feed before multiplication's first prompt
// alone, the labels at the row's start, and no accent in the message.
const Textos retorno = {
    {{"\n Digite o primeiro numero ", " Digite o segundo numero ", "Resultado =%10.2f"},
     {" Digite o primeiro numero ", " Digite o segundo numero ", "Resultado = %10.2f"},
     {" Digite o primeiro numero ", " Digite o segundo numero ", "Resultado = %10.2f"},
     {" Digite o primeiro numero ", " Digite o segundo numero ", "Resultado = %10.2f"},
     {" Digite o numero ", "Diga o expoente", "Resultado=%10.2f"},
     {" Digite o numero ", nullptr, "Resultado=%10.2f"}},
    "\aNumero Invalido",
};

void desenha() {
  console::printf("%s", "                    Escolha a operação\n\n"_latin1);
  console::printf("%s", "....... 1 - Multiplicação\n"_latin1);
  console::printf("%s", "....... 2 - Divisão\n"_latin1);
  console::printf("....... 3 - Soma\n");
  console::printf("%s", "....... 4- Subtração\n"_latin1);
  console::printf("....... 5- Exponencial\n");
  console::printf("....... 6 -Logaritmo\n");
  console::printf("%s", "....... 7- Funções Trigonométricas\n"_latin1);
  console::printf("%s", "....... 8- Conversões\n"_latin1);
  console::printf("%s", "....... 9- Funções Matemáticas\n"_latin1);
}

// The loop both main menus run; they differ in their texts and in what
// leaving means, which the caller decides.
int laco(const Textos& textos) {
  char num;
  short c;
  do {
    console::clrscr();
    desenha();
    console::gotoxy(50, 24);
    console::printf("Autor:Equipe Calculadora");
    console::gotoxy(1, 12);
    num = static_cast<char>(console::getch());
    switch (num - tecla_1) {
      case 0: case 1: case 2: case 3: case 4: case 5:
        dialogos::aritmetica(num - tecla_1, textos.itens);
        break;
      case 6:
        menu_trig();
        break;
      case 7:
        menu_c();
        break;
      case 8:
        mat();
        break;
      default:
        console::printf("%s", textos.invalido);
    }
    c = nova_consulta(10, 18);
  } while (c == tecla_s);
  return 0;
}

}  // namespace

int main() { return laco(inicial); }

void menu() { laco(retorno); }

short nova_consulta(int coluna, int linha) {
  // An item that wrote on the prompt's row, or below it, keeps all it wrote:
  // the prompt goes on the row after its last, the screen scrolling as
  // output does at the bottom.
  if (console::wherex() > 1 && console::wherey() >= linha) console::printf("\n");
  if (console::wherey() > linha) linha = console::wherey();
  console::gotoxy(coluna, linha);
  console::printf(" S - nova consulta ");
  short c = static_cast<short>(console::getch());
  console::clrscr();
  if (c == console::keys::esc) menu_esc();
  return c;
}

void menu_esc() {
  static int niveis = 0;  // return menus open now; each holds a few frames of the stack
  if (niveis >= max_niveis) {
    console::printf("\a");
    return;
  }
  struct Nivel {
    Nivel() { ++niveis; }
    ~Nivel() { --niveis; }  // also when the console ends the program
  } nivel;
  menu();
}

}  // namespace menus

// The two main menus, the repeat prompt and the ESC that nests them.
#include "calc/aritmetica.h"
#include "console/console.h"
#include "console/keys.h"
#include "menus/menus.h"

namespace menus {

namespace {

void desenha() {
  console::printf("                    Escolha a opera\xE7%co\n\n", 0xE3);
  console::printf("....... 1 - Multiplica\xE7%co\n", 0xE3);
  console::printf("....... 2 - Divis%co\n", 0xE3);
  console::printf("....... 3 - Soma\n");
  console::printf("....... 4- Subtra\xE7%co\n", 0xE3);
  console::printf("....... 5- Exponencial\n");
  console::printf("....... 6 -Logaritmo\n");
  console::printf("....... 7- Fun\xE7%ces Trigonom%ctricas\n", 0xF5, 0xE9);
  console::printf("....... 8- Convers%ces\n", 0xF5);
  console::printf("....... 9- Fun\xE7%ces Matem%cticas\n", 0xF5, 0xE1);
}

// The loop both main menus run; they differ in their texts and in what
// leaving means, which the caller decides.
int laco(calc::Textos textos) {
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
        calc::aritmetica(num - tecla_1, textos);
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
        if (textos == calc::Textos::inicial) console::printf("\aNumero Inv%clido", 0xE1);
        else console::printf("\aNumero Invalido");
    }
    c = nova_consulta(10, 18);
  } while (c == tecla_s);
  return 0;
}

}  // namespace

int main() { return laco(calc::Textos::inicial); }

void menu() { laco(calc::Textos::retorno); }

short nova_consulta(int coluna, int linha) {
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

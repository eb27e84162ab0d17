// The process entry. With no argument the menus start; --version and --help
// answer on standard output and anything else is refused on standard error,
// both before any front end takes the terminal, in the character set of the
// locale, as the screens are. Only the first argument counts.
#include <csignal>
#include <string>
#include <string_view>

#include "console/charset.h"
#include "console/front/choose.h"
#include "console/front/locale.h"
#include "console/front/plain.h"
#include "console/front/write_all.h"
#include "menus/menus.h"
#include "text/latin1.h"

namespace {

using namespace text::literals;

#ifdef _WIN32
const char help_options[] = "  -h, --help, /?  mostra esta ajuda e termina\n";
const char manual[] = "O manual: LEIA-ME.txt, ao lado do programa.\n";
#else
const char help_options[] = "  -h, --help      mostra esta ajuda e termina\n";
// man calculadora alone gives the English page outside a Portuguese locale
const char* const manual = "O manual completo, em português: LANG=pt_BR.UTF-8 man calculadora\n"_latin1;
#endif

// Under 25 lines.
std::string help() {
  return std::string("calculadora " CALCULADORA_VERSION
                     ": uma calculadora de console guiada por menus, em português.\n"
                     "\n"
                     "Uso: calculadora [--help | --version]\n"
                     "\n"
                     "Sem argumentos, mostra o menu principal: um algarismo escolhe a operação,\n"
                     "os números são digitados, cada um seguido de Enter, e o resultado aparece\n"
                     "na mesma tela. No aviso \"S - nova consulta\", que vem depois de cada\n"
                     "resultado, s mostra o mesmo menu de novo, ESC abre o menu principal por\n"
                     "cima e qualquer outra tecla sai do menu; sair do primeiro menu principal\n"
                     "encerra o programa, e Ctrl+C o encerra a qualquer momento. Com a entrada ou\n"
                     "a saída redirecionada, as teclas vêm da entrada padrão e cada tela sai em\n"
                     "linhas de texto.\n"
                     "\n"
                     "Opções:\n"_latin1) +
         help_options + "      --version   mostra a versão e termina\n"_latin1 +
         "\n"
         "Status de saída: 0 ao sair do primeiro menu principal (e com --help ou\n"
         "--version); 255 quando interrompido (Ctrl+C) ou no fim da entrada; 1 se a\n"
         "saída não pôde ser escrita; 2 com um argumento desconhecido.\n"
         "\n"_latin1 +
         manual;
}

// On Windows a console takes the text as its own characters, whatever its
// code page. An answer that could not be written is no answer: it ends as
// pages that cannot be written do, a reader that went away and a file
// over its size limit (ulimit -f) included, whose write fails rather than
// end the program by SIGPIPE or SIGXFSZ.
int answer(std::string_view text, int status) {
#ifdef SIGPIPE
  std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  if (int e = console::write_all(1, text.data(), text.size())) return console::unwritten_output(e);
  return status;
}

bool asks_for_help(std::string_view arg) {
#ifdef _WIN32
  if (arg == "/?") return true;
#endif
  return arg == "--help" || arg == "-h";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return console::run_on_standard_io(menus::main);
  console::take_locale();
  std::string_view arg = argv[1];
  if (arg == "--version") return answer("calculadora " CALCULADORA_VERSION "\n", 0);
  if (asks_for_help(arg)) return answer(console::to_locale(help()), 0);
  // the argument as a terminal can show it: none of its controls goes out
  std::string refusal = console::to_locale("calculadora: opção desconhecida: "_latin1) + console::shown_text(arg) +
                        console::to_locale(" (veja \"calculadora --help\")\n");
  console::write_all(2, refusal.data(), refusal.size());
  return 2;
}

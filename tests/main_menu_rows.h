// The start-up main menu's rows 1 to 11, as its user reads them (UTF-8).
#pragma once

inline const char* const main_menu_rows[] = {
    "                    Escolha a operação",
    "",
    "....... 1 - Multiplicação",
    "....... 2 - Divisão",
    "....... 3 - Soma",
    "....... 4- Subtração",
    "....... 5- Exponencial",
    "....... 6 -Logaritmo",
    "....... 7- Funções Trigonométricas",
    "....... 8- Conversões",
    "....... 9- Funções Matemáticas",
};

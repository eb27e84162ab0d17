// The failure text results share.
#include "calc/resultado.h"

#include "text/latin1.h"

namespace calc {

using namespace text::literals;

const char* const divisao_por_zero = "divisão por zero"_latin1;

}  // namespace calc

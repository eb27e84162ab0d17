// The failure text results share.
#include "calc/resultado.h"

namespace calc {

const char* const divisao_por_zero = "divis\xE3o por zero";

}  // namespace calc

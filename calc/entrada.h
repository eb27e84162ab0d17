// Reading an item's operands: a number that cannot be read is asked for
// again, and the end of input abandons the item.
#pragma once

#include "console/console.h"

namespace calc {

// Each reads one operand with scanf; false, after "Fim da entrada", when the
// input has ended. The operand is left as it was unless it was read.
bool ler_int(short* v);
bool ler_real(float* v);
// A word of binary digits, asked for again until it has only 0 and 1.
bool ler_binario(char (&str)[console::line_max + 1]);

}  // namespace calc

// Reading an item's operands: a number that cannot be read is asked for
// again, and the end of input abandons the item.
#pragma once

namespace calc {

// Each reads one operand with scanf; false, after "Fim da entrada", when the
// input has ended.
bool ler_int(short* v);
bool ler_real(float* v);

}  // namespace calc

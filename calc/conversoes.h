// The base conversions: a 16-bit integer written in radix 2, 8, 10 or 16,
// and binary digits read back as an integer.
#pragma once

namespace calc {

// Room for the longest result: sixteen binary digits and the terminating zero.
using Digitos = char[17];

// The digits of valor in radix 2, 8, 10 or 16, most significant first, in
// lower case, without leading zeros; signed in radix 10 only, the 16 bits
// read as unsigned in the others.
char* itoa(short valor, Digitos& b, int base);

// The binary number str (only 0 and 1) taken modulo 65536, read as signed.
short binario(const char* str);

}  // namespace calc

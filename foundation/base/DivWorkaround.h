#ifndef VANTREL_DIVWORKAROUND_H
#define VANTREL_DIVWORKAROUND_H

// Integer division by shifting and subtracting, without the processor's division instruction.
// A zero divisor gives the quotient 0 and leaves the remainder untouched; the remainder is stored only
// when the pointer is not null.

unsigned long divMod(unsigned long a, unsigned long b, unsigned long* remainder);
// The quotient truncates toward zero; the remainder is that of the magnitudes and never negative.
long divMod(long a, long b, long* remainder);

#endif

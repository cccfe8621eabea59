#ifndef VANTREL_MODESPARITY_H
#define VANTREL_MODESPARITY_H

#include <cstdint>

// The Mode S parity (CRC-24, generator 0xFFF409) and its repair. `bits` is 56 or 112.
namespace modes {

constexpr uint32_t PARITY_POLYNOMIAL = 0xFFF409;

// The message length a downlink format has.
int messageBits(int downlinkFormat);
// The parity of the data bits (all but the last 24).
uint32_t checksum(const uint8_t* message, int bits);
// The last 24 bits as received.
uint32_t receivedParity(const uint8_t* message, int bits);
// Flips the one bit that makes the parity match outside the `overlaid` bits; its index, or -1
// (message unchanged).
int fixSingleBitError(uint8_t* message, int bits, uint32_t overlaid = 0);
// Flips the two bits j < i that make the parity match; j + 256 * i, or -1 (message unchanged).
int fixTwoBitErrors(uint8_t* message, int bits);

}  // namespace modes

#endif

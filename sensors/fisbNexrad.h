#ifndef VANTREL_FISBNEXRAD_H
#define VANTREL_FISBNEXRAD_H

#include "uatUplinkFrames.h"

#include <string>

// Radar images of FIS-B in the global block representation (products 63, regional, and 64, the
// whole country): each APDU carries one block of 32 x 4 bins, run-length encoded, or a list of
// blocks without echoes.

// A block's place, in arc-minutes: its north and west edges (west negative) and its size.
struct FISBBlockPlace {
  double north = 0;
  double west = 0;
  double height = 0;
  double width = 0;
};

constexpr int NEXRAD_BLOCK_BINS = 128;

// Blocks are numbered by rows of 4 arc-minutes from the equator, 450 blocks of 48 arc-minutes to a
// row below 60 degrees and 225 of 96 above; `scale` (0 to 2) widens a block 1, 5 or 9 times.
FISBBlockPlace fisbBlockPlace(unsigned blockNumber, bool southern, int scale);

// A text line per block: product, time, scale, place and the bins as digits; empty for other
// products or a payload too short for a block header.
std::string describeNexrad(const UATFISBHeader& header);

#endif

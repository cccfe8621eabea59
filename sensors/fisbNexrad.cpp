/*
 * Turns the payload of a radar block APDU into text lines. describeNexrad reads the three header
 * bytes, then either expands the runs of one block or collects the numbers of the empty blocks;
 * fisbBlockPlace works out where each block lies and appendNexradLine writes it. Both kinds share
 * one line form, an empty block carrying 128 zeros.
 */
#include "fisbNexrad.h"

#include "appendFormatted.h"

#include <algorithm>
#include <vector>

namespace {

// 900 rows of 4 arc-minutes make 3600 arc-minutes, the 60 degrees at which the blocks double in
// width.
constexpr unsigned kNexradBlocksBelowSixty = 405000;  // 900 rows of 450 blocks
constexpr unsigned kNexradRowBlocks = 450;
constexpr double kNexradRowHeight = 4;
constexpr double kNexradBlockWidth = 48;
constexpr double kNexradArcMinutesHalfTurn = 180 * 60;
constexpr unsigned kNexradHeaderBytes = 3;
constexpr int kNexradBinsPerBlock = NEXRAD_BLOCK_BINS;

bool isNexradBlockProduct(int productId) { return productId == 63 || productId == 64; }

// Block numbers listed as empty by the block at `first`: four in the high bits of byte 3, then the
// bitmap of the bytes byte 3's low bits count, lowest bit first.
std::vector<unsigned> emptyNexradBlocks(unsigned first, const unsigned char* bytes, unsigned length) {
  // The block in the header is itself empty, so even a bare three-byte payload yields one number.
  std::vector<unsigned> blocks{first};
  if (length <= kNexradHeaderBytes) return blocks;
  const unsigned char counts = bytes[kNexradHeaderBytes];
  for (unsigned k = 0; k < 4; ++k) {
    // With first = 1000, a byte 3 of 0x51 lists 1001 and 1003 and announces one bitmap byte, whose
    // lowest bit stands for 1005.
    if (counts & (0x10 << k)) blocks.push_back(first + 1 + k);
  }
  const unsigned bitmapBytes = counts & 0x0f;
  // The byte count comes from the message, so the loop also stops at the end of the payload.
  for (unsigned i = 0; i < bitmapBytes && kNexradHeaderBytes + 1 + i < length; ++i) {
    for (unsigned j = 0; j < 8; ++j) {
      if (bytes[kNexradHeaderBytes + 1 + i] & (1 << j)) blocks.push_back(first + 5 + 8 * i + j);
    }
  }
  return blocks;
}

// The bins of a run-length encoded block as digits: five bits of run length less one, three of
// intensity a byte. Bins the runs leave out read 0.
std::string nexradBinDigits(const unsigned char* bytes, unsigned length) {
  std::string digits;
  for (unsigned k = kNexradHeaderBytes; k < length && digits.size() < kNexradBinsPerBlock; ++k) {
    // A byte of 0x2B holds 5 and 3: a run of six bins of intensity 3, "333333".
    const size_t run = (bytes[k] >> 3) + 1u;
    // A run that would pass the 128th bin is cut there.
    digits.append(std::min(run, kNexradBinsPerBlock - digits.size()), static_cast<char>('0' + (bytes[k] & 7)));
  }
  digits.resize(kNexradBinsPerBlock, '0');
  return digits;
}

void appendNexradLine(std::string& text, const UATFISBHeader& header, int scale, const FISBBlockPlace& place,
                      const std::string& bins) {
  appendFormatted(text, "NEXRAD %s %02d:%02d %d %.0f %.0f %.0f %.0f %s\n",
                  header.product_id == 63 ? "Regional" : "CONUS", header.hours, header.minutes, scale, place.north,
                  place.west, place.height, place.width, bins.c_str());
}

}  // namespace

FISBBlockPlace fisbBlockPlace(unsigned blockNumber, bool southern, int scale) {
  const bool polar = blockNumber >= kNexradBlocksBelowSixty;
  // Above 60 degrees numbering goes on from 405000 with 225 blocks to a row: block 405226 is the
  // second of row 901, so its west value is 96.
  const unsigned inRows = polar ? blockNumber - kNexradBlocksBelowSixty : blockNumber;
  const unsigned rowBlocks = polar ? kNexradRowBlocks / 2 : kNexradRowBlocks;
  const unsigned row = (polar ? kNexradBlocksBelowSixty / kNexradRowBlocks : 0) + inRows / rowBlocks;
  const double factor = scale == 1 ? 5 : scale == 2 ? 9 : 1;
  FISBBlockPlace place;
  place.height = kNexradRowHeight * factor;
  place.width = (polar ? 2 * kNexradBlockWidth : kNexradBlockWidth) * factor;
  const double south = row * kNexradRowHeight;
  // Southern rows mirror the northern ones, so there the edge nearer the equator is the north
  // edge.
  place.north = southern ? -south : south + place.height;
  const double west = (inRows % rowBlocks) * (polar ? 2 * kNexradBlockWidth : kNexradBlockWidth);
  // Columns count eastward from 0; column 449 starts at 21552 arc-minutes and becomes -48.
  place.west = west >= kNexradArcMinutesHalfTurn ? west - 2 * kNexradArcMinutesHalfTurn : west;
  return place;
}

std::string describeNexrad(const UATFISBHeader& header) {
  std::string text;
  const unsigned char* bytes = header.payload;
  const unsigned length = header.length;
  if (!isNexradBlockProduct(header.product_id) || !bytes || length < kNexradHeaderBytes) return text;
  const bool runLength = (bytes[0] & 0x80) != 0;
  const bool southern = (bytes[0] & 0x40) != 0;
  const int scale = (bytes[0] >> 4) & 3;
  // The block number has 20 bits, its top four in the low half of byte 0.
  const unsigned first = static_cast<unsigned>(bytes[0] & 0x0f) << 16 | bytes[1] << 8 | bytes[2];
  if (runLength) {
    appendNexradLine(text, header, scale, fisbBlockPlace(first, southern, scale), nexradBinDigits(bytes, length));
    return text;
  }
  const std::string empty(kNexradBinsPerBlock, '0');
  for (unsigned block : emptyNexradBlocks(first, bytes, length))
    appendNexradLine(text, header, scale, fisbBlockPlace(block, southern, scale), empty);
  return text;
}

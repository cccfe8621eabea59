#ifndef VANTREL_RTPJPEGHEADERS_H
#define VANTREL_RTPJPEGHEADERS_H

// The JPEG headers a receiver of RTP/JPEG rebuilds in front of the scan data: quantization tables from
// the Q factor, and the segments of a baseline frame with the standard Huffman tables. Tables are
// 64 bytes each, in the zig-zag order a quantization segment holds.

namespace rtpjpeg {

// Both tables for a Q factor of 1 to 99 (values outside count as the nearest end).
void makeTables(int q, unsigned char* luminance, unsigned char* chrominance);

// Single segments; each returns the position after what it wrote.
unsigned char* makeQuantHeader(unsigned char* out, const unsigned char* table, int tableNumber);
unsigned char* makeHuffmanHeader(unsigned char* out, const unsigned char* codeLengths, int lengthCount,
                                 const unsigned char* symbols, int symbolCount, int tableNumber, int tableClass);
unsigned char* makeDRIHeader(unsigned char* out, unsigned int restartInterval);

// Start of image up to the scan header, for a frame of type 0 or 1 and the size in units of 8
// pixels. Returns the header length; at most kMaxHeaderLength.
constexpr int kMaxHeaderLength = 1024;
int makeHeaders(unsigned char* out, int type, int width8, int height8, const unsigned char* luminance,
                const unsigned char* chrominance, unsigned int restartInterval);

}  // namespace rtpjpeg

#endif

#ifndef VANTREL_CRC32_H
#define VANTREL_CRC32_H

#include <array>

// The table of the reflected CRC-32 polynomial 0xEDB88320; the sensor unit's frame checks use it too.
extern const std::array<unsigned int, 256> crc_32_tab;

// One table step, without initial or final inversion.
unsigned int updateCRC32(unsigned char byte, unsigned int crc);
// CRC-32 as used by Ethernet, zlib and PNG ("123456789" gives 0xCBF43926; nothing gives 0).
unsigned int crc32buf(const char* data, unsigned long length);

#endif

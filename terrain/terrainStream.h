#ifndef VANTREL_TERRAINSTREAM_H
#define VANTREL_TERRAINSTREAM_H

#include <cstdio>

// The stored form of a tile: the uncompressed length as a little-endian 32-bit integer, then one
// zlib stream of that many bytes.

// Writes the length and the data compressed at level 9 at the stream's position. 0 on success, the
// compressor's error code when it cannot start (only the length is written then), or Z_ERRNO when
// a write fails.
int compressBufferToFile(std::FILE* out, const char* data, int length);

// Reads the declared length into length and inflates exactly that many bytes into buffer, or into
// a new array when buffer is null (at most what the rest of the file can inflate to, so a damaged
// length never allocates beyond the file's size). The filled buffer, or null when the length is not
// positive, the stream is damaged, or it or the file ends before the length is complete; a buffer
// allocated here is then freed, a caller's buffer stays the caller's.
char* compressedFileToBuffer(std::FILE* in, int& length, char* buffer);

// The little-endian length at the stream's position; false at the end of the file.
bool readDeclaredLength(std::FILE* in, int& length);
// Inflates exactly length bytes from the stream's position into buffer; false as above.
bool inflateExactly(std::FILE* in, char* buffer, int length);

#endif

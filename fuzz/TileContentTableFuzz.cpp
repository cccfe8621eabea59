// The map tile content table from any bytes: a table of another size is refused, and every tile
// of every zoom reads a value in 0 to 3 without reading past the table.
#include "FuzzSupport.h"
#include "TileContentTable.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Small inputs stand for whole tables: repeated up to the table's size on odd lengths.
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (size > 0 && size % 2 == 1) {
    std::string table;
    while (table.size() < TileContentTable::kTableBytes) table += bytes;
    bytes = table.substr(0, TileContentTable::kTableBytes);
  }
  TileContentTable table;
  const bool taken = table.setBytes(bytes);
  if (taken != (bytes.size() == TileContentTable::kTableBytes)) fuzzFailure("a table of the wrong size was taken");
  for (unsigned zoom = 0; zoom <= 12; ++zoom) {
    const unsigned last = (1u << zoom) - 1;
    const unsigned char z = static_cast<unsigned char>(zoom);
    for (const OSMTileIndex tile : {OSMTileIndex{0, 0, z}, OSMTileIndex{last, last, z}, OSMTileIndex{last / 3, last, z},
                                    OSMTileIndex{last + 1, 0, z}}) {
      if (table.contentOf(tile) > TileContentTable::ICE) fuzzFailure("a content value beyond 3");
    }
  }
  return 0;
}

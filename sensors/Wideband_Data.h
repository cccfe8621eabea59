#ifndef VANTREL_WIDEBANDDATA_H
#define VANTREL_WIDEBANDDATA_H

#include "ISensorData.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Opaque wideband packages, passed on unchanged from recordings and datagrams. A package's length
// is the size of its bytes; a body carries at most 65535 of them.
class Wideband_Data : public ISensorData {
 public:
  struct Package {
    std::vector<unsigned char> data;
  };
  static constexpr size_t MAX_PACKAGE = 0xFFFF;

  Type getType() const override { return WIDEBAND_DATA; }
  // The header word, the package count, then per package its 16-bit length and its bytes.
  const void* serialize(int* size) override;
  // Takes a body only when its packages fill it exactly; any other changes nothing.
  bool deserialize(const void* data, int size) override;
  void print() const override;

  uint32_t headerWord = 0;
  std::vector<Package> packages;

 private:
  std::vector<unsigned char> buffer;
};

#endif

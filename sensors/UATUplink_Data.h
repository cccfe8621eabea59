#ifndef VANTREL_UATUPLINKDATA_H
#define VANTREL_UATUPLINKDATA_H

#include "ISensorData.h"

#include <vector>

// One raw UAT 978 MHz message; its length is the size of its bytes (at most 31 bits in a body).
struct UATUplinkPackage {
  std::vector<unsigned char> data;
  bool isDownlink = false;  // an aircraft's message rather than a ground uplink
};

// The raw UAT uplink and downlink messages of one batch, for the weather decoder.
class UATUplink_Data : public ISensorData {
 public:
  static constexpr unsigned INITIAL_CAPACITY = 1024;

  UATUplink_Data() : buffer(INITIAL_CAPACITY) {}

  Type getType() const override { return UAT_UPLINK; }
  // The package count, then per package a 32-bit header (length in bits 0 to 30, the downlink
  // flag in bit 31) and its bytes.
  const void* serialize(int* size) override;
  // Replaces the packages by those of the body. A count that does not fit, a package that runs
  // past the end or bytes after the last package leave the list empty and return false.
  bool deserialize(const void* data, int size) override;
  void print() const override;

  void deletePackages() { packages.clear(); }

  std::vector<UATUplinkPackage> packages;

 private:
  std::vector<unsigned char> buffer;
};

#endif

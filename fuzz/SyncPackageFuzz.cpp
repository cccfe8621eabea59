// The user-data package reader on any bytes: a package it accepts unpacks to exactly the text it
// announces, the lenient reader agrees with it, and the text packs into a package it accepts again.
#include "FuzzSupport.h"
#include "syncPackage.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string package(reinterpret_cast<const char*>(data), size);
  std::string text, error;
  const bool accepted = readSyncPackage(package, text, error);
  if (!accepted) {
    if (!text.empty()) fuzzFailure("a refused package left a text");
    if (error.empty()) fuzzFailure("a refused package without a reason");
    return 0;
  }
  if (decompressString(package) != text) fuzzFailure("the two readers disagree on an accepted package");
  std::string again;
  if (!readSyncPackage(compressString(text), again, error) || again != text)
    fuzzFailure("a text packed here is not read back");
  return 0;
}

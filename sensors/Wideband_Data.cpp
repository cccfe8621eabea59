#include "Wideband_Data.h"

#include "RecordBody.h"
#include "diagnostics.h"

#include <algorithm>

const void* Wideband_Data::serialize(int* size) {
  size_t length = 8;
  for (const Package& package : packages) length += 2 + std::min(package.data.size(), MAX_PACKAGE);
  buffer.resize(length);
  BodyWriter writer(buffer.data());
  writer.put(headerWord);
  writer.put(static_cast<uint32_t>(packages.size()));
  for (const Package& package : packages) {
    // A package too long for its length field is cut rather than leaving a body that lies.
    const size_t packageLength = std::min(package.data.size(), MAX_PACKAGE);
    writer.put(static_cast<uint16_t>(packageLength));
    writer.putBytes(package.data.data(), packageLength);
  }
  *size = static_cast<int>(length);
  return buffer.data();
}

bool Wideband_Data::deserialize(const void* data, int size) {
  BodyReader reader(data, size);
  uint32_t header = 0;
  uint32_t count = 0;
  reader.read(header);
  reader.read(count);
  // Every package takes at least its two length bytes, so a count beyond that cannot be true.
  if (!reader.ok() || count > reader.remaining() / 2) return false;
  std::vector<Package> read(count);
  for (Package& package : read) {
    uint16_t length = 0;
    reader.read(length);
    const unsigned char* bytes = reader.take(length);
    if (bytes == nullptr) return false;
    package.data.assign(bytes, bytes + length);
  }
  if (!reader.atEnd()) return false;
  headerWord = header;
  packages.swap(read);
  return true;
}

void Wideband_Data::print() const { diag("Wideband Data package: count: %zu\n", packages.size()); }

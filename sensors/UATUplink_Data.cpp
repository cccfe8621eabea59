/*
 * Packs a batch of raw messages into one length-prefixed body and unpacks it again. Each package
 * header holds the length and the downlink flag in a single word, split by the two masks that both
 * directions share. The returned body lies in the object's buffer, which the next serialize
 * overwrites.
 */
#include "UATUplink_Data.h"

#include "HexDump.h"
#include "RecordBody.h"
#include "diagnostics.h"

#include <algorithm>
#include <sstream>

namespace {

constexpr uint32_t DOWNLINK_BIT = 0x80000000u;
constexpr uint32_t LENGTH_BITS = 0x7FFFFFFFu;

}  // namespace

const void* UATUplink_Data::serialize(int* size) {
  size_t length = 4;
  // Packages of 10 and 20 bytes need 4 + 14 + 24 = 42 bytes. The size must be settled first
  // because the writer works on a bare pointer into the buffer.
  for (const auto& package : packages) length += 4 + package.data.size();
  if (buffer.size() < length) {
    // The old bytes are not kept: the whole body is written anew.
    std::vector<unsigned char> fresh(std::max(2 * buffer.size(), length));
    buffer.swap(fresh);
    diag("realloc bufLen: %zu\n", buffer.size());
  }
  BodyWriter writer(buffer.data());
  writer.put(static_cast<uint32_t>(packages.size()));
  for (const auto& package : packages) {
    const uint32_t header =
        (static_cast<uint32_t>(package.data.size()) & LENGTH_BITS) | (package.isDownlink ? DOWNLINK_BIT : 0u);
    writer.put(header);
    writer.putBytes(package.data.data(), package.data.size());
  }
  *size = static_cast<int>(length);
  return buffer.data();
}

bool UATUplink_Data::deserialize(const void* data, int size) {
  // Clearing comes first, so a rejected body also loses the earlier packages.
  deletePackages();
  BodyReader reader(data, size);
  uint32_t count = 0;
  reader.read(count);
  // Each package has at least a 4-byte header, which bounds the count. The product is formed in 64
  // bits because a count of 0x40000000 would wrap to 0 in 32.
  if (!reader.ok() || 4 * static_cast<uint64_t>(count) > static_cast<uint64_t>(size)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t header = 0;
    reader.read(header);
    const unsigned char* bytes = reader.take(header & LENGTH_BITS);
    if (bytes == nullptr) break;
    packages.push_back(
        {std::vector<unsigned char>(bytes, bytes + (header & LENGTH_BITS)), (header & DOWNLINK_BIT) != 0});
  }
  if (reader.atEnd()) return true;
  // Drops the packages already read, so a caller does not see part of a batch.
  deletePackages();
  return false;
}

void UATUplink_Data::print() const {
  std::ostringstream text;
  text << "UAT Package Count: " << packages.size() << '\n';
  for (size_t i = 0; i < packages.size(); ++i) {
    text << "UAT Package " << i << " has length " << packages[i].data.size()
         << " isDownlink: " << (packages[i].isDownlink ? 1 : 0) << '\n';
    hex_dump(text, packages[i].data.data(), packages[i].data.size(), true);
  }
  diagText(text.str());
}

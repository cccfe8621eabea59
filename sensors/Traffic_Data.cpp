/*
 * Packs the targets into one byte buffer and rebuilds them from such a body. The buffer is kept
 * between calls and does not shrink, and the pointer that serialize returns is good only until the
 * next call changes the buffer.
 */
#include "Traffic_Data.h"

#include "diagnostics.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t FIRST_CAPACITY = 1024;

}  // namespace

void Traffic_Data::reserveFor(size_t length) {
  if (buffer.empty()) buffer.resize(FIRST_CAPACITY);
  // At least doubling keeps regrowth rare: 19 targets need 1008 bytes and fit in the first 1024,
  // the 20th needs 1061 and brings 2048.
  if (length > buffer.size()) buffer.resize(std::max(2 * buffer.size(), length));
}

const void* Traffic_Data::serialize(int* size) {
  reserveFor(1);
  buffer[0] = version;
  size_t position = 1;
  for (auto& entry : traffic) {
    unsigned length = 0;
    const unsigned char* body = entry.second->serialize(version, &length);
    reserveFor(position + length);
    // The address is taken after reserving, since growth can move the buffer.
    std::memcpy(buffer.data() + position, body, length);
    position += length;
  }
  *size = static_cast<int>(position);
  return buffer.data();
}

bool Traffic_Data::deserialize(const void* data, int size) {
  if (data == nullptr || size < 1) return false;
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  const unsigned total = static_cast<unsigned>(size);
  deleteTraffic();
  version = bytes[0];
  for (unsigned position = 1; position < total; position += TrafficElement::BODY_SIZE) {
    if (total - position < TrafficElement::BODY_SIZE) {
      diag("Error: Wrong traffic format.\n");
      return false;
    }
    auto element = std::make_unique<TrafficElement>();
    element->deserialize(version, bytes + position, TrafficElement::BODY_SIZE);
    // Read before the move below, which leaves the pointer empty.
    const uint32_t address = element->icaoAddress;
    traffic[address] = std::move(element);
  }
  return true;
}

void Traffic_Data::print() const {
  diag("Traffic data version: %i\n", version);
  for (const auto& entry : traffic) entry.second->print();
}

void Traffic_Data::deleteTraffic() { traffic.clear(); }

#ifndef VANTREL_TRAFFICDATA_H
#define VANTREL_TRAFFICDATA_H

#include "ISensorData.h"
#include "TrafficElement.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// The traffic picture of one source: the other aircraft filed under their 32-bit addresses.
class Traffic_Data : public ISensorData {
 public:
  using TrafficMap = std::map<uint32_t, std::unique_ptr<TrafficElement>>;

  Type getType() const override { return TRAFFIC; }
  // The version byte, then the 53-byte body of every target in ascending order of address.
  const void* serialize(int* size) override;
  // Replaces the targets by those of the body. An empty body changes nothing. A body that ends
  // within a target keeps the targets before it, reports the error and returns false; nothing is
  // filed for the remainder. A later target under an address already read replaces the earlier.
  bool deserialize(const void* data, int size) override;
  void print() const override;

  // Deletes every target; version and buffer stay.
  void deleteTraffic();

  uint8_t version = 0;
  TrafficMap traffic;

 private:
  void reserveFor(size_t length);

  std::vector<unsigned char> buffer;
};

#endif

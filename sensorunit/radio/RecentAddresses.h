#ifndef VANTREL_RECENTADDRESSES_H
#define VANTREL_RECENTADDRESSES_H

#include <array>
#include <cstdint>

// The ICAO addresses recently heard with a good parity, in a table of 1024 entries indexed by a
// hash of the address: an address overwrites whatever shares its entry. Replies whose parity is
// overlaid with the address are accepted only for an address found here.
class RecentAddresses {
 public:
  static constexpr uint32_t ENTRIES = 1024;
  static constexpr uint32_t MAX_AGE_SECONDS = 60;

  static uint32_t indexOf(uint32_t address);
  void add(uint32_t address, uint32_t nowSeconds);
  // Address 0 is never recent.
  bool isRecent(uint32_t address, uint32_t nowSeconds) const;

 private:
  struct Entry {
    uint32_t address = 0;
    uint32_t seconds = 0;
  };
  std::array<Entry, ENTRIES> entries{};
};

#endif

/*
 * Remembers addresses with the second they were heard, one per hash slot, without probing.
 */
#include "RecentAddresses.h"

uint32_t RecentAddresses::indexOf(uint32_t address) {
  uint32_t a = address;
  a = (a ^ (a >> 16)) * 0x45D9F3Bu;
  a = (a ^ (a >> 16)) * 0x45D9F3Bu;
  a = a ^ (a >> 16);
  // The mask needs ENTRIES to stay a power of two.
  return a & (ENTRIES - 1);
}

void RecentAddresses::add(uint32_t address, uint32_t nowSeconds) { entries[indexOf(address)] = {address, nowSeconds}; }

bool RecentAddresses::isRecent(uint32_t address, uint32_t nowSeconds) const {
  // Unused entries hold address 0 and would match it during the clock's first 60 seconds.
  if (address == 0) return false;
  const Entry& entry = entries[indexOf(address)];
  return entry.address == address && nowSeconds - entry.seconds <= MAX_AGE_SECONDS;
}

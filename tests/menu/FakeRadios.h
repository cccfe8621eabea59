/*
 * Stands in for the radio hardware in tests: assignments made through the interface and uses a
 * test writes directly share one list, from which the getters answer, while no receiver delivers
 * data.
 */
#ifndef VANTREL_TEST_FAKERADIOS_H
#define VANTREL_TEST_FAKERADIOS_H

#include "IRadioManager.h"

#include <utility>
#include <vector>

// Receivers of every capability whose use the test sets and whose assignments it reads.
struct FakeRadios : IRadioManager {
  explicit FakeRadios(unsigned count) : uses(count, {IDLE, 0}) {}
  unsigned getRadioCount() override { return static_cast<unsigned>(uses.size()); }
  uint64_t getReceiverCapabilities(unsigned) override { return 0x1f; }
  void setUsedReceiverCapability(unsigned radio, ReceiverCapability use, uint64_t hz) override {
    uses.at(radio) = {use, hz};
    // Counts repeated identical assignments too, but not uses a test writes itself; an index out
    // of range throws before this.
    ++assignments;
  }
  ReceiverCapability getUsedCapability(unsigned radio) override { return uses.at(radio).first; }
  uint64_t getUsedFrequency(unsigned radio) override { return uses.at(radio).second; }
  unsigned getReceiverDataTypeCount(unsigned) override { return 0; }
  ISensorData* getReceiverData(unsigned, unsigned) override { return nullptr; }
  void Update() override {}
  std::vector<std::pair<ReceiverCapability, uint64_t>> uses;
  int assignments = 0;
};

#endif

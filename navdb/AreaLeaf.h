#ifndef VANTREL_AREALEAF_H
#define VANTREL_AREALEAF_H

#include "AArea.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A 0.5 by 0.5 degree area: the element indexes that touch it and, three bytes per entry in the
// same order, their summaries.
class AreaLeaf : public AArea {
 public:
  AreaLeaf(ChartPosition northWest, ChartPosition southEast, int parent) : AArea(northWest, southEast, parent) {}

  bool isLeaf() override { return true; }
  void print() override;

  // The summary of entry i; the bytes of an element that could not be read (0xFF 0xFF 0xFF) for an
  // entry that has none yet.
  unsigned char* getSummary(size_t i);
  // How many entries lack their summary (negative when there are more summaries than entries).
  long long getMissingSummaryCount() const {
    return static_cast<long long>(elements.size()) - static_cast<long long>(staticData.size() / 3);
  }
  // Removes every entry of the index with its summary; the last entry fills each gap.
  void removeElement(int index);

  std::vector<int> elements;
  std::vector<uint8_t> staticData;
};

#endif

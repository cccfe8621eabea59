/*
 * Prints a leaf and keeps its element indexes and summaries in step: entry i owns bytes 3 * i to 3
 * * i + 2.
 */
#include "AreaLeaf.h"

#include "diagnostics.h"

void AreaLeaf::print() {
  printEdges();
  diagText("Elements:\n");
  for (const int element : elements) diag("   %i\n", element);
}

unsigned char* AreaLeaf::getSummary(size_t i) {
  static unsigned char unreadable[3];
  if (3 * i + 3 > staticData.size()) {
    unreadable[0] = unreadable[1] = unreadable[2] = 0xFF;
    return unreadable;
  }
  return staticData.data() + 3 * i;
}

void AreaLeaf::removeElement(int index) {
  size_t i = 0;
  while (i < elements.size()) {
    // After a removal i stays, because the entry moved into the gap may hold the same index.
    if (elements[i] != index) {
      ++i;
      continue;
    }
    const size_t last = elements.size() - 1;
    elements[i] = elements[last];
    elements.pop_back();
    // With 4 entries and 12 bytes, last is 3 and bytes 9 to 11 move.
    if (staticData.size() >= 3 * last + 3) {
      for (size_t b = 0; b < 3; ++b) staticData[3 * i + b] = staticData[3 * last + b];
      staticData.resize(3 * last);
    }
  }
}

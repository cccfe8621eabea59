#ifndef VANTREL_FREQUENCY_H
#define VANTREL_FREQUENCY_H

#include <cstdint>

// One radio frequency: whole megahertz and the kilohertz part.
struct Frequency {
  int32_t megahertz = 0;
  int32_t kilohertz = 0;
};

#endif

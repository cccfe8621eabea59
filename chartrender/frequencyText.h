#ifndef VANTREL_FREQUENCYTEXT_H
#define VANTREL_FREQUENCYTEXT_H

#include "Frequency.h"

#include <string>
#include <vector>

// The megahertz, ".", and the kilohertz with at least three digits: 118 and 500 give "118.500",
// 121 and 5 give "121.005".
std::string frequencyText(const Frequency& frequency);
// The frequencies in list order, joined by ", ".
std::string frequencyListText(const std::vector<Frequency>& frequencies);

#endif

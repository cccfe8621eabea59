/*
 * Groups frequencies by text key; repeated frequencies are kept, in call order.
 */
#include "navFrequencyMap.h"

void insertInFrequencyMap(FrequencyMap& map, const std::string& key, Frequency frequency) {
  map[key].push_back(frequency);
}

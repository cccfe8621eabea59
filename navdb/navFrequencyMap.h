#ifndef VANTREL_NAVFREQUENCYMAP_H
#define VANTREL_NAVFREQUENCYMAP_H

#include "Frequency.h"

#include <map>
#include <string>
#include <vector>

// Frequencies under text keys, as the details panel lists them: a key whose list is one all-zero
// frequency is shown as its text alone.
using FrequencyMap = std::map<std::string, std::vector<Frequency>>;

// Appends the frequency to the key's list (creating the key); nothing is sorted or merged.
void insertInFrequencyMap(FrequencyMap& map, const std::string& key, Frequency frequency);

#endif

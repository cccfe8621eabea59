#ifndef VANTREL_GROUPTRANSLATION_H
#define VANTREL_GROUPTRANSLATION_H

#include "WeatherGroup.h"

#include <string>

// One decoded group as an English sentence ("Wind from 270° at 15kt (28km/h)"); empty for a token
// that was not decoded. The text holds no markup characters.
std::string translateGroup(const WeatherGroup& group);

#endif

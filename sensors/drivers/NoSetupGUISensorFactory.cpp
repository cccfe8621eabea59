/*
 * Keeps a factory's name and types, with a flag table that answers support queries by one lookup.
 */
#include "NoSetupGUISensorFactory.h"

NoSetupGUISensorFactory::NoSetupGUISensorFactory(std::vector<ISensorData::Type> types, std::string name)
    : types(std::move(types)), name(std::move(name)) {
  // The bare name would mean the parameter, which has been moved from.
  for (ISensorData::Type type : this->types)
    if (type >= 0 && type < ISensorData::TYPE_COUNT) supported[static_cast<size_t>(type)] = true;
}

bool NoSetupGUISensorFactory::isDataTypeSupported(ISensorData::Type type) {
  return type >= 0 && type < ISensorData::TYPE_COUNT && supported[static_cast<size_t>(type)];
}

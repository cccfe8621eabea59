/*
 * Set-up ignores the ini, logs the slot name and fails.
 */
#include "PlaceholderSensorFactory.h"

#include "diagnostics.h"

bool PlaceholderSensorFactory::setup(IniFile*, const std::string&) {
  diag("The sensor kind %s is not available in this build.\n", slotName.c_str());
  return false;
}

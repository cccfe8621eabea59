/*
 * Reports the unavailable kind by its slot name and refuses the set-up.
 */
#include "PlaceholderForwarderFactory.h"

#include "diagnostics.h"

bool PlaceholderForwarderFactory::setup() {
  diag("The forwarder kind %s is not available in this build.\n", slotName.c_str());
  return false;
}

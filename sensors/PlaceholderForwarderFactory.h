#ifndef VANTREL_PLACEHOLDERFORWARDERFACTORY_H
#define VANTREL_PLACEHOLDERFORWARDERFACTORY_H

#include "ISensorForwarderFactory.h"

// Holds the stored position of a forwarder kind this build does not have, so that every later
// "ForwarderFactory" keeps naming its own factory. It makes no forwarder, and a stored section
// naming it is skipped (it keeps no set-up).
class PlaceholderForwarderFactory : public ISensorForwarderFactory {
 public:
  // slotName: the class the position belongs to, as the stored order lists it.
  explicit PlaceholderForwarderFactory(std::string slotName) : slotName(std::move(slotName)) {}

  bool setup() override;
  ISensorForwarder* Create() override { return nullptr; }
  std::string getName() override { return slotName + " (not available)"; }

 private:
  std::string slotName;
};

#endif

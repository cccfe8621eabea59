#ifndef VANTREL_UNITSCREENS_H
#define VANTREL_UNITSCREENS_H

#include "IUnitScreens.h"

class Context;

// The sensor unit's screens on the program's GUI: the port's terminal is a FlarmTerminal.
class UnitScreens : public IUnitScreens {
 public:
  explicit UnitScreens(Context* context) : context(context) {}

  // Null without an engine device.
  std::unique_ptr<IPortTerminal> openTerminal(PortLink link) override;

 private:
  Context* context;
};

#endif

#ifndef VANTREL_OWNSHIPGDL90MESSAGE_H
#define VANTREL_OWNSHIPGDL90MESSAGE_H

#include "TrafficGDL90Message.h"

// The ownship report (ID 0x0A): the own aircraft in the layout of a traffic report.
class OwnShipGDL90Message : public TrafficGDL90Message {
 public:
  Type getType() const override { return OWNSHIP; }
  void print() const override { printAs("OwnShipGDL90Message"); }
};

#endif

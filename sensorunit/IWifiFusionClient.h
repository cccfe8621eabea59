#ifndef VANTREL_IWIFIFUSIONCLIENT_H
#define VANTREL_IWIFIFUSIONCLIENT_H

#include "ISensorFusion.h"

#include <string>

// The fusion of the first-generation sensor unit, computed on the unit and received over its Wi-Fi.
class IWifiFusionClient : public ISensorFusion {
 public:
  // The unit's address: the one found by its announcement, else the one it was given.
  virtual std::string getIPAddress() const = 0;
  // Whether the command link to the unit is up.
  virtual bool isLinkConnected() const = 0;
};

#endif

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
  // Sleeps until the command link is up, dueSecs (program clock) comes or the other handle (-1:
  // none; the window's input, for one) turns readable; whether the link is up.
  virtual bool waitForLink(double dueSecs, int otherHandle) = 0;
};

#endif

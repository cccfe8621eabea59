#ifndef VANTREL_COMGPSRECEIVERFACTORY_H
#define VANTREL_COMGPSRECEIVERFACTORY_H

#include "ASerialSensorFactory.h"

// Makes GPS receivers on a serial port (ComGPSReceiver). No stored slot names it, so the program
// does not offer it; registering it is all that would be needed.
class ComGPSReceiverFactory : public ASerialSensorFactory {
 public:
  explicit ComGPSReceiverFactory(std::unique_ptr<ISettingsFormRunner> forms);

  std::string getName() override { return "GPSReceiver (RS232)"; }
  ISensor* Create() override;
};

#endif

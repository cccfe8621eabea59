#ifndef VANTREL_COMGPSRECEIVERFACTORY_H
#define VANTREL_COMGPSRECEIVERFACTORY_H

#include "ASerialSensorFactory.h"

// Makes GPS receivers on a serial port (ComGPSReceiver). Not among the stored sensor kinds yet:
// registering it is all that is needed to offer it.
class ComGPSReceiverFactory : public ASerialSensorFactory {
 public:
  explicit ComGPSReceiverFactory(std::unique_ptr<ISettingsFormRunner> forms);

  std::string getName() override { return "GPSReceiver (RS232)"; }
  ISensor* Create() override;
};

#endif

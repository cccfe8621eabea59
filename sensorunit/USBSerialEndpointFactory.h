#ifndef VANTREL_USBSERIALENDPOINTFACTORY_H
#define VANTREL_USBSERIALENDPOINTFACTORY_H

#include "IUnitEndpointFactory.h"

// The unit's STM32 virtual serial port at 921600 baud, reopened every second while it is missing
// or silent.
class USBSerialEndpointFactory : public IUnitEndpointFactory {
 public:
  std::unique_ptr<ICommunicationEndpoint> openUnitEndpoint() override;
};

#endif

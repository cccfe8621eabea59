#ifndef VANTREL_USBSERIALENDPOINTFACTORY_H
#define VANTREL_USBSERIALENDPOINTFACTORY_H

#include "IUnitEndpointFactory.h"

// The unit's STM32 virtual serial port at 921600 baud, reopened after a second of silence and, while
// it is missing, on its arrival (where libusb tells arrivals; else every second).
class USBSerialEndpointFactory : public IUnitEndpointFactory {
 public:
  std::unique_ptr<ICommunicationEndpoint> openUnitEndpoint() override;
};

#endif

/*
 * Opens the link with the STM32 type's own ids and switches reconnection on before returning it.
 */
#include "USBSerialEndpointFactory.h"

#include "USBSerial.h"

std::unique_ptr<ICommunicationEndpoint> USBSerialEndpointFactory::openUnitEndpoint() {
  auto serial = std::make_unique<USBSerial>(USBSerial::STM32, 921600);
  serial->setAutoReconnect(true, 1.0);
  return serial;
}

#ifndef VANTREL_IUNITENDPOINTFACTORY_H
#define VANTREL_IUNITENDPOINTFACTORY_H

#include "ICommunicationEndpoint.h"

#include <memory>

// Opens the byte stream to the second-generation sensor unit: its USB serial port in the program,
// an in-memory pipe to a fake unit in tests. The stream reconnects by itself.
class IUnitEndpointFactory {
 public:
  virtual ~IUnitEndpointFactory() = default;
  virtual std::unique_ptr<ICommunicationEndpoint> openUnitEndpoint() = 0;
};

#endif

#ifndef VANTREL_DEVICEIDENTITY_H
#define VANTREL_DEVICEIDENTITY_H

#include <string>

// The stable identity of this device for usage statistics and the online service: derived from the
// hardware address of the network interface whose name sorts first (the loopback interface and
// empty or all-zero addresses left out), or, without any, from the machine identity file. Only a
// digest leaves the device, never the address itself. Empty when neither source exists.
std::string determineDeviceId(const std::string& netClassDir, const std::string& machineIdFile);

#endif

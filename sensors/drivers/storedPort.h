#ifndef VANTREL_STOREDPORT_H
#define VANTREL_STOREDPORT_H

#include <cstdint>
#include <string>

class IniFile;

// The port number the section's key holds, fallback when it is missing. A number outside lowest to
// 65535 is no port: it would be cut to 16 bits and bind or reach another port without a word, so it
// is reported ("S4: port 70000 is no port; 0 is used") and gives fallback.
uint16_t storedPort(const IniFile& ini, const std::string& section, const char* key, uint16_t fallback,
                    int lowest = 0);

#endif

/*
 * Reads a port as an int from an ini section and narrows it to 16 bits only once it is known to
 * fit.
 */
#include "storedPort.h"

#include "IniFile.h"
#include "diagnostics.h"
#include "iniSection.h"

#include <limits>

uint16_t storedPort(const IniFile& ini, const std::string& section, const char* key, uint16_t fallback, int lowest) {
  const int port = getFromIniSection(ini, section, key, static_cast<int>(fallback));
  // The test runs on the int: cast first, 70000 would become 4464 and pass.
  if (port >= lowest && port <= std::numeric_limits<uint16_t>::max()) return static_cast<uint16_t>(port);
  diag("%s: %s %d is no port; %u is used\n", section.c_str(), key, port, static_cast<unsigned>(fallback));
  return fallback;
}

#ifndef VANTREL_STOREDCOUNTS_H
#define VANTREL_STOREDCOUNTS_H

class IniFile;

// The most sensors (the null sensor counted) and the most forwarders a configuration may hold.
// Each one starts a thread or opens a device, so no real set-up comes near this.
constexpr int maxStoredSensors = 256;
constexpr int maxStoredForwarders = 256;

// "SensorCount" of the unnamed section as a whole number (0 when missing), but at most one more
// than the highest sensor section S<i> present and at most maxStoredSensors: sections beyond those
// do not exist, and a damaged count must not make the readers loop for minutes. A larger count is
// reported in the log and read as the bound.
int storedSensorCount(const IniFile& config);
// "ForwarderCount" bounded the same way by the forwarder sections F<j> and maxStoredForwarders.
int storedForwarderCount(const IniFile& config);

#endif

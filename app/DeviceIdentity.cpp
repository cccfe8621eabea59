/*
 * Derives the device's identifier by hashing one network hardware address or, failing that, the
 * machine identity, and keeps the first 32 characters of the digest.
 */
#include "DeviceIdentity.h"

#include "sha2.h"

#include <dirent.h>
#include <fstream>
#include <map>

namespace {

std::string firstLine(const std::string& path) {
  std::ifstream file(path);
  std::string line;
  // A missing or unreadable file leaves the line empty, which the callers take as no value.
  std::getline(file, line);
  return line;
}

// Interface name to its address, sorted by name.
std::map<std::string, std::string> hardwareAddresses(const std::string& netClassDir) {
  // readdir gives entries in no fixed order; the sorted map makes the choice repeatable, eth0
  // before wlan0.
  std::map<std::string, std::string> addresses;
  DIR* dir = opendir(netClassDir.c_str());
  if (!dir) return addresses;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == ".." || name == "lo") continue;
    const std::string address = firstLine(netClassDir + "/" + name + "/address");
    if (!address.empty() && address != "00:00:00:00:00:00") addresses[name] = address;
  }
  closedir(dir);
  return addresses;
}

}  // namespace

std::string determineDeviceId(const std::string& netClassDir, const std::string& machineIdFile) {
  const std::map<std::string, std::string> addresses = hardwareAddresses(netClassDir);
  // The prefix is part of the hashed text, so changing it would give existing devices a new
  // identifier.
  std::string source = addresses.empty() ? "" : "mac:" + addresses.begin()->second;
  if (source.empty()) {
    const std::string machineId = firstLine(machineIdFile);
    if (!machineId.empty()) source = "machine:" + machineId;
  }
  if (source.empty()) return "";
  return sha256(source).substr(0, 32);
}

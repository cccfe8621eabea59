#ifndef VANTREL_SERVICEANSWERS_H
#define VANTREL_SERVICEANSWERS_H

#include <cstdint>
#include <string>
#include <vector>

class IRPCValue;

// The records the online service answers the download manager with, read strictly: a record
// lacking a member or carrying another JSON type is left out (and logged), and so is one whose
// package name could escape the folder it names a file in.

// One package of the offer or of the installed list.
struct SubscriptionDataElement {
  std::string name;
  uint32_t version = 0;
  uint64_t spaceReq = 0;
};
// One package description as the service sends it.
struct ReceivedFile {
  std::string name;
  std::string content;
};
// The newest program version.
struct UpgradeInfo {
  uint32_t major = 0;
  uint32_t minor = 0;
  std::string url;
  // The installer's SHA-256; without it the installer is not downloaded.
  std::string checksum;
};

// A name usable as a file name in its folder: not empty, no '/', '\\' or control character, no
// ".." and no leading '.'.
bool isSafePackageName(const std::string& name);

// The answer to "getSubscriptionData", an array of {name, version, spaceReq}.
std::vector<SubscriptionDataElement> readSubscriptionData(const IRPCValue* value);
// The answer to "getInfoFiles", an array of {name, content}.
std::vector<ReceivedFile> readReceivedFiles(const IRPCValue* value);
// The answer to "getUpgradeInfo"; false when a member is missing.
bool readUpgradeInfo(const IRPCValue* value, UpgradeInfo& info);
// "Default.msg" of the answer to "getGlobalFeatures", trimmed, with backslash-n as line breaks.
std::string globalMessageOf(const IRPCValue* value);
// Whether "Default.createAccountInApp" is a number other than 0.
bool createsAccountInApp(const IRPCValue* value);

// Whether the version is newer than this program's.
bool isNewerProgram(const UpgradeInfo& info);
// The received packages not installed at the same or a higher version, and how many of them are
// updates of installed ones.
std::vector<SubscriptionDataElement> offeredPackagesOf(const std::vector<SubscriptionDataElement>& received,
                                                       const std::vector<SubscriptionDataElement>& installed,
                                                       unsigned& updates);
// Installed at a lower version, so checked in the offer at once.
bool mustPreselectPackage(const SubscriptionDataElement& offered,
                          const std::vector<SubscriptionDataElement>& installed);
// 0 for names beginning with Data, 1 with OSM, 2 with Terrain, 3 for the others.
int packageGroupOf(const std::string& name);
// The offer list's groups: 0 Data, 1 OSM, 2 Terrain, 3 Image (the raster charts), 4 the others.
int offerGroupOf(const std::string& name);
constexpr int kOtherOfferGroup = 4;
// "Last Update: 2024/03/07" for the newest package's time (UTC seconds), "Last Update: -" for none.
std::string lastUpdateText(int64_t newestTime);
// Names beginning with Data, then OSM, then Terrain, then the others, each group in byte order.
void sortPackagesByGroup(std::vector<SubscriptionDataElement>& packages);
// "1.50GB" above 99999999 bytes, else "0.35MB".
std::string packageSizeText(uint64_t bytes);

#endif

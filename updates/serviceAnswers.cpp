/*
 * Turns the online service's parsed JSON answers into plain records and derives what the download
 * screens show from them. The member readers in the unnamed namespace check presence and type
 * before a value is cast, and the record readers built on them leave a bad record out instead of
 * refusing the whole answer. The received packages are then compared by name with the installed
 * ones, and grouping, sorting and text functions prepare the result for display. Nothing is kept
 * between calls.
 */
#include "serviceAnswers.h"

#include "IRPCValue.h"
#include "convertTo.h"
#include "diagnostics.h"
#include "replaceString.h"
#include "stringUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <iterator>

namespace {

// This program's version, which the service's newest version is compared with.
constexpr uint32_t kProgramMajor = 3;
constexpr uint32_t kProgramMinor = 12;
// The order of the groups: the offer list adds the raster charts, which sort among the others.
const char* const kPackageGroupPrefixes[] = {"Data", "OSM", "Terrain", "Image"};
// With three prefixes for sorting, Image names count as "others" and mix with them by name; the
// offer list's headings use all four prefixes.
constexpr int kSortedPackageGroups = 3;

// The number of prefixes to try is also the result when none fits, so it must not exceed the
// length of kPackageGroupPrefixes.
int packagePrefixGroupOf(const std::string& name, int groups) {
  for (int group = 0; group < groups; ++group) {
    const char* prefix = kPackageGroupPrefixes[group];
    // The comparison is case-sensitive, and a name shorter than the prefix does not match: "Dat"
    // is not in group 0.
    if (name.compare(0, std::char_traits<char>::length(prefix), prefix) == 0) return group;
  }
  return groups;
}

// Null stands alike for a null or non-object value and for a member that is absent, null or of
// another type. A caller may therefore cast a non-null result straight to the class of the type it
// asked for.
const IRPCValue* serviceMember(const IRPCValue* object, const char* name, IRPCValue::Type type) {
  if (!object || object->getType() != IRPCValue::TYPE_OBJECT) return nullptr;
  const RPCMembers& members = static_cast<const ObjectValue*>(object)->values;
  const auto found = members.find(name);
  if (found == members.end() || !found->second || found->second->getType() != type) return nullptr;
  return found->second;
}

// The text stays untouched when the member is missing, so callers must set or clear their default
// beforehand.
bool serviceText(const IRPCValue* object, const char* name, std::string& text) {
  const IRPCValue* member = serviceMember(object, name, IRPCValue::TYPE_STRING);
  if (member) text = static_cast<const StringValue*>(member)->value;
  return member != nullptr;
}

bool serviceInteger(const IRPCValue* object, const char* name, long& number) {
  const IRPCValue* member = serviceMember(object, name, IRPCValue::TYPE_INTEGER);
  if (member) number = static_cast<const IntegerValue*>(member)->value;
  return member != nullptr;
}

// The shared empty array gives the callers' loops a reference that stays valid and zero rounds to
// run when the value is no array.
const ArrayValue::Elements& serviceArray(const IRPCValue* value) {
  static const ArrayValue::Elements none;
  if (!value || value->getType() != IRPCValue::TYPE_ARRAY) return none;
  return static_cast<const ArrayValue*>(value)->values;
}

bool usableServiceName(const std::string& name) {
  if (isSafePackageName(name)) return true;
  diag("The service named a package \"%s\", which is no file name; it is left out.\n", name.c_str());
  return false;
}

}  // namespace

bool isSafePackageName(const std::string& name) {
  // Two dots are refused anywhere, so "a..b" fails as well as "../a".
  if (name.empty() || name[0] == '.' || name.find("..") != std::string::npos) return false;
  // The cast matters where char is signed: bytes of UTF-8 letters would be negative there and
  // count as control characters.
  return std::none_of(name.begin(), name.end(), [](char c) {
    return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  });
}

std::vector<SubscriptionDataElement> readSubscriptionData(const IRPCValue* value) {
  std::vector<SubscriptionDataElement> elements;
  for (const IRPCValue* record : serviceArray(value)) {
    SubscriptionDataElement element;
    long version = 0, space = 0;
    // A negative size must go before the cast to unsigned, which would turn -1 into
    // 18446744073709551615 bytes.
    if (!serviceText(record, "name", element.name) || !serviceInteger(record, "version", version) ||
        !serviceInteger(record, "spaceReq", space) || space < 0) {
      diag("A package of the offer lacks its name, version or size; it is left out.\n");
      continue;
    }
    if (!usableServiceName(element.name)) continue;
    element.version = static_cast<uint32_t>(version);
    element.spaceReq = static_cast<uint64_t>(space);
    elements.push_back(element);
  }
  return elements;
}

// An empty content is kept, since only a missing or mistyped member drops the record.
std::vector<ReceivedFile> readReceivedFiles(const IRPCValue* value) {
  std::vector<ReceivedFile> files;
  for (const IRPCValue* record : serviceArray(value)) {
    ReceivedFile file;
    if (!serviceText(record, "name", file.name) || !serviceText(record, "content", file.content)) {
      diag("A package description lacks its name or content; it is left out.\n");
      continue;
    }
    if (usableServiceName(file.name)) files.push_back(file);
  }
  return files;
}

// The url is read last and the numbers go through locals, so info is unchanged when the result is
// false.
bool readUpgradeInfo(const IRPCValue* value, UpgradeInfo& info) {
  long major = 0, minor = 0;
  if (!serviceInteger(value, "major", major) || !serviceInteger(value, "minor", minor) ||
      !serviceText(value, "url", info.url)) {
    return false;
  }
  info.major = static_cast<uint32_t>(major);
  info.minor = static_cast<uint32_t>(minor);
  // Cleared first because a missing checksum leaves the string as it was, and a reused info would
  // pair the new url with an old checksum.
  info.checksum.clear();
  serviceText(value, "checksum", info.checksum);
  return true;
}

// The dot belongs to the member's name; it is looked up as one key, not as a path. A missing
// message gives an empty text.
std::string globalMessageOf(const IRPCValue* value) {
  std::string message;
  serviceText(value, "Default.msg", message);
  return replaceString(stripSpaces(message), "\\n", "\n");
}

// The flag has to arrive as a JSON string holding the number; a bare JSON number counts as missing
// and gives false.
bool createsAccountInApp(const IRPCValue* value) {
  std::string flag;
  return serviceText(value, "Default.createAccountInApp", flag) && convertStringTo<long>(flag) != 0;
}

// The minor number decides only between equal majors: against 3.12, both 3.13 and 4.0 are newer,
// while 3.9 and 2.20 are not.
bool isNewerProgram(const UpgradeInfo& info) {
  return info.major > kProgramMajor || (info.major == kProgramMajor && info.minor > kProgramMinor);
}

std::vector<SubscriptionDataElement> offeredPackagesOf(const std::vector<SubscriptionDataElement>& received,
                                                       const std::vector<SubscriptionDataElement>& installed,
                                                       unsigned& updates) {
  std::vector<SubscriptionDataElement> offered;
  updates = 0;
  for (const SubscriptionDataElement& element : received) {
    // With version 5 installed, a received 5 is skipped, a received 6 is offered and counted as an
    // update, and a name not installed is offered without being counted.
    const auto same = std::find_if(installed.begin(), installed.end(),
                                   [&element](const SubscriptionDataElement& have) { return have.name == element.name; });
    if (same != installed.end() && same->version >= element.version) continue;
    if (same != installed.end()) ++updates;
    offered.push_back(element);
  }
  return offered;
}

bool mustPreselectPackage(const SubscriptionDataElement& offered,
                          const std::vector<SubscriptionDataElement>& installed) {
  return std::any_of(installed.begin(), installed.end(), [&offered](const SubscriptionDataElement& have) {
    return have.name == offered.name && have.version < offered.version;
  });
}

int packageGroupOf(const std::string& name) { return packagePrefixGroupOf(name, kSortedPackageGroups); }

int offerGroupOf(const std::string& name) {
  return packagePrefixGroupOf(name, static_cast<int>(std::size(kPackageGroupPrefixes)));
}

// The group decides before the name, so "OSM_Z" comes before "Terrain_A".
void sortPackagesByGroup(std::vector<SubscriptionDataElement>& packages) {
  std::stable_sort(packages.begin(), packages.end(),
                   [](const SubscriptionDataElement& a, const SubscriptionDataElement& b) {
                     const int groupA = packageGroupOf(a.name), groupB = packageGroupOf(b.name);
                     return groupA != groupB ? groupA < groupB : a.name < b.name;
                   });
}

std::string lastUpdateText(int64_t newestTime) {
  if (newestTime <= 0) return "Last Update: -";
  const time_t seconds = static_cast<time_t>(newestTime);
  struct tm calendar {};
  // gmtime_r fills the caller's own struct instead of a shared one, and gives null when the year
  // cannot be represented.
  if (!gmtime_r(&seconds, &calendar)) return "Last Update: -";
  char text[40];
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 print as 2024/03.
  std::snprintf(text, sizeof text, "Last Update: %04d/%02d/%02d", calendar.tm_year + 1900, calendar.tm_mon + 1,
                calendar.tm_mday);
  return text;
}

std::string packageSizeText(uint64_t bytes) {
  // 99999999 bytes still read "100.00MB", while one byte more reads "0.10GB".
  const bool gigabytes = bytes > 99999999u;
  return roundToString<char>(static_cast<double>(bytes) / (gigabytes ? 1e9 : 1e6), 2) + (gigabytes ? "GB" : "MB");
}

/*
 * Keeps two forms of the pilot's profiles in step: the ini store, which mirrors the file, and the
 * Aircraft objects made from it. Loading runs from file to store to objects and ends by telling
 * the sensors and the processor which profile is current; saving runs the other way. Edits to the
 * objects reach the store only through saveAircrafts, so a merge, which works on the store and
 * then reloads, saves into it first. A reload destroys the old objects, and pointers to them
 * dangle. Profile counts read from a file are bounded by the number of sections present.
 */
#include "AircraftManager.h"

#include "IUserNotice.h"
#include "diagnostics.h"
#include "iniDamage.h"
#include "iniLastGoodCopy.h"
#include "iniSection.h"
#include "standardProfiles.h"
#include "timing.h"
#include "utf8.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <utility>

namespace {

std::string profileSection(size_t i) { return "A" + std::to_string(i); }

// A count of the unnamed section read as the profiles read theirs: the leading integer.
long storedCount(const IniFile& store, const std::string& key) { return getFromIniSection(store, "", key, 0L); }

// The index of a profile section "A<digits>" (no leading zero), or -1 for any other name.
long long profileIndexOf(const std::string& section) {
  // At most ten digits are let through, so stoll cannot overflow. A12 gives 12 and A0 gives 0,
  // while A01 gives -1, as profileSection never makes such a name.
  if (section.size() < 2 || section.size() > 11 || section[0] != 'A') return -1;
  if (section[1] == '0' && section.size() > 2) return -1;
  for (size_t i = 1; i < section.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(section[i]))) return -1;
  }
  return std::stoll(section.substr(1));
}

// Whether the store holds a section A<i> for each of the count's profiles.
bool holdsEveryProfileSection(const IniFile& store, long count) {
  if (count <= 0 || static_cast<unsigned long>(count) > store.getSections().size()) return false;
  for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
    if (!store.isSectionAvailable(profileSection(i))) return false;
  }
  return true;
}

bool beginsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

// The parameter is moved from in the initialiser list and hides the member, hence this->services
// in the body. The processor is still the empty default here, so loading can call it.
AircraftManager::AircraftManager(AircraftManagerServices services)
    : services(std::move(services)), store(std::make_unique<IniFile>()) {
  const IniRecovery read = readKeepingDamage(this->services.path, *store, static_cast<std::time_t>(getEpochSecs()));
  extractIniValues();
  // Comes after the load because the message can state how many profiles were read.
  if (read.outcome == IniRecovery::RESTORED || read.outcome == IniRecovery::DAMAGED) tellDamage(read);
}

void AircraftManager::tellDamage(const IniRecovery& read) const {
  const size_t count = aircraft.size();
  const std::string readPart = count == 1 ? "the 1 profile that could be read is used."
                                          : "the " + std::to_string(count) + " profiles that could be read are used.";
  const std::string used = read.outcome == IniRecovery::RESTORED ? "The last good copy of the profiles is used."
                                                                 : "There is no good copy: " + readPart;
  const std::string text = recoveryReport("aircraft profiles", services.path, read, used);
  diag("%s\n", text.c_str());
  if (services.notices) services.notices->showMessageBox(convertUtf8ToWString(text));
}

Aircraft* AircraftManager::getProfile(int i) const {
  return i >= 0 && i < static_cast<int>(aircraft.size()) ? aircraft[static_cast<size_t>(i)].get() : nullptr;
}

bool AircraftManager::getCurrentIdentity(uint32_t& icaoAddress, std::string& callsign) {
  const Aircraft* current = getCurrentAircraft();
  if (!current) return false;
  // An address of -1, meaning none, arrives as 4294967295.
  icaoAddress = static_cast<uint32_t>(current->icaoAddress);
  callsign = current->callsign;
  return true;
}

void AircraftManager::setCurrentAircraftIndex(int i) {
  currentAircraftIndex = i;
  processor(getProfile(i));
}

void AircraftManager::setAircraftProcessor(std::function<void(Aircraft*)> callback) {
  processor = std::move(callback);
  processor(getCurrentAircraft());
}

// Profiles only from the sections the store holds: a damaged count must neither make millions of
// them nor blank ones.
void AircraftManager::extractIniValues() {
  // Profile pointers handed out earlier dangle from here on; the calls at the end pass on the new
  // current one.
  aircraft.clear();
  const long stored = storedCount(*store, "aircraftCount");
  const long current = storedCount(*store, "currentAircraft");
  // A missing key reads as 0 and selects the first profile. Anything below -1 becomes -1, which
  // getProfile answers with null.
  currentAircraftIndex = static_cast<int>(std::clamp<long>(current, -1, std::numeric_limits<int>::max()));
  const size_t count = stored > 0 ? std::min(static_cast<size_t>(stored), store->getSections().size()) : 0;
  if (stored > 0 && !holdsEveryProfileSection(*store, stored))
    diag("The aircraft profiles promise %ld profiles but lack some of their sections; only those there are read\n", stored);
  for (size_t i = 0; i < count; ++i) {
    // A gap closes up: when A1 is skipped and A2 read, A2 becomes the profile at index 1 and the
    // next save writes it as A1.
    if (!store->isSectionAvailable(profileSection(i))) continue;
    aircraft.push_back(std::make_unique<Aircraft>(*store, profileSection(i)));
    aircraft.back()->setCheckListEditor(services.checkListEditor);
  }
  if (services.tellSensors) services.tellSensors(getCurrentAircraft());
  processor(getCurrentAircraft());
}

bool AircraftManager::saveAircrafts(bool toDisk) {
  const unsigned oldCount = getFromIniSection(*store, "", "aircraftCount", 0u);
  std::vector<std::string> old;
  for (const auto& section : store->getSections()) {
    const long long index = profileIndexOf(section.first);
    // The names are gathered first, since removing while iterating could invalidate the loop. The
    // old sections must go, or profiles that were removed or have moved down would leave theirs
    // behind.
    if (index >= 0 && index < oldCount) old.push_back(section.first);
  }
  for (const std::string& section : old) store->removeSection(section);
  store->set("", "aircraftCount", std::to_string(aircraft.size()));
  store->set("", "currentAircraft", std::to_string(currentAircraftIndex));
  for (size_t i = 0; i < aircraft.size(); ++i) aircraft[i]->writeToIni(*store, profileSection(i));
  return !toDisk || writeFile();
}

bool AircraftManager::writeFile() {
  if (saveKeepingCopy(*store, services.path)) return true;
  diag("The aircraft profiles could not be saved to %s\n", services.path.c_str());
  return false;
}

// The profile must not be null. The count in the store does not include it until the next
// saveAircrafts.
int AircraftManager::addAircraft(std::unique_ptr<Aircraft> profile) {
  profile->setCheckListEditor(services.checkListEditor);
  aircraft.push_back(std::move(profile));
  setCurrentAircraftIndex(getAircraftCount() - 1);
  return getAircraftCount() - 1;
}

// Only this profile's own sections go: those named "<its link>.<something>".
void AircraftManager::removeAircraft(int index) {
  Aircraft* profile = getProfile(index);
  if (!profile) return;
  if (!profile->engineSensorLink.empty()) {
    // The dot keeps a link ab from claiming the sections of a link abc.
    const std::string prefix = profile->engineSensorLink + ".";
    std::vector<std::string> owned;
    for (const auto& section : store->getSections()) {
      if (beginsWith(section.first, prefix)) owned.push_back(section.first);
    }
    for (const std::string& section : owned) store->removeSection(section);
  }
  store->removeSection(profileSection(static_cast<size_t>(index)));
  // Later profiles move down one index while their sections keep the old names until
  // saveAircrafts. With three saved profiles, removing index 1 leaves A0 and A2; the save, still
  // going by the old count of 3, drops both and writes A0 and A1.
  aircraft.erase(aircraft.begin() + index);
}

bool AircraftManager::restoreDefaultAircraft() {
  store = std::make_unique<IniFile>();
  store->setFromString(services.standardProfiles);
  // Written before loading, so engine sets that loading adds stay in memory until a later save; a
  // failed write does not stop the load.
  const bool written = writeFile();
  extractIniValues();
  return written;
}

void AircraftManager::reloadFromDisk() {
  store = std::make_unique<IniFile>(services.path);
  extractIniValues();
}

std::string AircraftManager::exportData() {
  saveAircrafts(false);
  return store->toString();
}

bool AircraftManager::importData(const std::string& text, bool merge) {
  const IniDamage damage = findIniDamage(text);
  if (damage.found()) {
    diag("The received aircraft profiles were not taken: they cannot be read whole (%s)\n", damage.description.c_str());
    return false;
  }
  IniFile received;
  received.setFromString(text);
  if (!holdsEveryProfileSection(received, storedCount(received, "aircraftCount"))) {
    diag("The received aircraft profiles were not taken: they hold no profile, or lack sections of theirs\n");
    return false;
  }
  if (merge) {
    // The merge compares names in the store and the reload rebuilds the profiles from it, so
    // unsaved edits must be in there first or be lost.
    saveAircrafts(false);
    mergeProfiles(received);
  } else {
    store = std::make_unique<IniFile>(received);
  }
  extractIniValues();
  // Written as the profiles were read (engine sets added, counts as found), so that they read back
  // the same after a restart.
  return saveAircrafts(true);
}

// Profiles are told apart by their names; a known one only gains the checklists it lacks.
void AircraftManager::mergeProfiles(const IniFile& received) {
  size_t local = getFromIniSection(*store, "", "aircraftCount", 0u);
  const size_t count =
      std::min<size_t>(getFromIniSection(received, "", "aircraftCount", 0u), received.getSections().size());
  for (size_t j = 0; j < count; ++j) {
    const std::string section = profileSection(j);
    const std::string& name = received.get(section, "Name");
    // Searching up to local, which grows with each addition, also catches a new name that occurs
    // twice in the received text: the second only adds its checklists to the first.
    size_t l = 0;
    while (l < local && store->get(profileSection(l), "Name") != name) ++l;
    if (l < local) {
      mergeCheckLists(received.getSection(section), profileSection(l));
      continue;
    }
    addReceivedProfile(received, section, profileSection(local));
    store->set("", "aircraftCount", std::to_string(++local));
  }
}

void AircraftManager::mergeCheckLists(const IniFile::Section& received, const std::string& local) {
  const auto text = [&received](const std::string& key) {
    const auto it = received.find(key);
    return it == received.end() ? std::string() : it->second;
  };
  size_t k = getFromIniSection(*store, local, "ListCount", 0u);
  const size_t count = std::min<size_t>(getFromIniSection(received, "ListCount", 0u), received.size());
  for (size_t i = 0; i < count; ++i) {
    const std::string key = "L" + std::to_string(i);
    const std::string name = text(key + ".Name");
    size_t q = 0;
    while (q < k && store->get(local, "L" + std::to_string(q) + ".Name") != name) ++q;
    // A checklist with a known name keeps its local text, even if the received one differs.
    if (q < k) continue;
    store->set(local, "L" + std::to_string(k) + ".Name", name);
    store->set(local, "L" + std::to_string(k), text(key));
    store->set(local, "ListCount", std::to_string(++k));
  }
}

// The received engine and CAN sections come along under a fresh link, so that they can neither
// meet nor replace the sections of a local profile.
void AircraftManager::addReceivedProfile(const IniFile& received, const std::string& section, const std::string& local) {
  store->setSection(local, received.getSection(section));
  const std::string& link = received.get(section, "engineSensorLink");
  // Without a link there is nothing to bring along; the reload gives the profile the standard set.
  if (link.empty()) return;
  const std::string fresh = freshEngineSensorLink();
  const std::string prefix = link + ".";
  for (const auto& [name, keys] : received.getSections()) {
    if (beginsWith(name, prefix)) store->setSection(fresh + name.substr(link.size()), keys);
  }
  store->set(local, "engineSensorLink", fresh);
}

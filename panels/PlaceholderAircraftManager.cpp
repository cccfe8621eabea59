/*
 * Loads the aircraft profiles out of an ini store and puts their checklists back into the file.
 * Both constructors fill the list through read(), where a profile's position equals the number in
 * its section name. saveAircrafts() reads the file afresh, lays the checklists held in memory over
 * it and saves the result, so other keys keep the values the file has at that moment.
 */
#include "PlaceholderAircraftManager.h"

#include "IniFile.h"
#include "diagnostics.h"
#include "iniDamage.h"
#include "iniSection.h"
#include "storedCheckLists.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>

namespace {

std::string sectionOf(size_t i) { return "A" + std::to_string(i); }

// The whole file; empty when it cannot be read.
std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

GlidePerformance readGlidePerformance(const IniFile::Section& keys) {
  GlidePerformance glide;
  glide.vbe = getFromIniSection(keys, "Vbe", 0);
  glide.vbg = getFromIniSection(keys, "Vbg", 0);
  glide.inverseGlideRatio = getFromIniSection(keys, "inverseGlideRatio", 0.0);
  glide.isHeli = getFromIniSection(keys, "isHeli", false);
  return glide;
}

}  // namespace

PlaceholderAircraftManager::PlaceholderAircraftManager(std::string path) : path(std::move(path)) {
  // The member is named through this-> because the parameter of the same name has already been
  // moved from.
  read(IniFile(this->path));
}

PlaceholderAircraftManager::PlaceholderAircraftManager(const IniFile& profiles, std::string path) : path(std::move(path)) {
  read(profiles);
}

void PlaceholderAircraftManager::read(const IniFile& profiles) {
  // A stored count of 5 with 3 sections gives min(5, 3) = 3 turns of the loop; a missing or
  // negative count gives 0.
  const long stored = getFromIniSection(profiles, "", "aircraftCount", 0L);
  // No more profiles than the file has sections for.
  const size_t count = stored <= 0 ? 0 : std::min(static_cast<size_t>(stored), profiles.getSections().size());
  for (size_t i = 0; i < count; ++i) {
    const std::string section = sectionOf(i);
    if (!profiles.isSectionAvailable(section)) {
      // An empty slot keeps the numbering: with A1 absent, A2 still lands at index 2, the number
      // writeCheckLists() builds its section name from.
      aircraft.emplace_back();
      continue;
    }
    const IniFile::Section& keys = profiles.getSection(section);
    // A missing speed reads 0, as the profiles store it.
    VSpeeds speeds;
    speeds.vso = getFromIniSection(keys, "Vso", 0);
    speeds.vs = getFromIniSection(keys, "Vs", 0);
    speeds.vfe = getFromIniSection(keys, "Vfe", 0);
    speeds.vno = getFromIniSection(keys, "Vno", 0);
    speeds.vne = getFromIniSection(keys, "Vne", 0);
    speeds.vsse = getFromIniSection(keys, "Vsse", 0);
    aircraft.push_back(std::make_unique<PlaceholderAircraft>(getFromIniSection(keys, "Name", std::string()),
                                                             readCheckLists(keys), speeds.vno, speeds));
    aircraft.back()->setGlidePerformance(readGlidePerformance(keys));
  }
  // Taken as stored, without a range check; getAircraft() answers null for an index outside the
  // list.
  current = getFromIniSection(profiles, "", "currentAircraft", -1);
}

IAircraft* PlaceholderAircraftManager::getAircraft(int i) {
  return i >= 0 && i < getAircraftCount() ? aircraft[static_cast<size_t>(i)].get() : nullptr;
}

void PlaceholderAircraftManager::writeCheckLists(IniFile& profiles) const {
  for (size_t i = 0; i < aircraft.size(); ++i) {
    // The leading :: picks the free function, which the member of the same name would otherwise
    // hide.
    if (aircraft[i]) ::writeCheckLists(profiles, sectionOf(i), aircraft[i]->getCheckLists());
  }
}

bool PlaceholderAircraftManager::saveAircrafts(bool) {
  const std::string text = fileText(path);
  const IniDamage damage = findIniDamage(text);
  // An empty text, as from a missing file, passes this test, and the checklists then go into an
  // empty store.
  if (!text.empty() && damage.found()) {
    diag("The checklists were not saved: %s cannot be read whole (%s)\n", path.c_str(), damage.description.c_str());
    return false;
  }
  IniFile profiles;
  profiles.setFromString(text);
  writeCheckLists(profiles);
  if (profiles.save(path)) return true;
  diag("The checklists could not be saved to %s\n", path.c_str());
  return false;
}

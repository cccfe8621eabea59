/*
 * Owns the running forwarders and their factories, passes sensors on to the forwarders, and keeps
 * the stored ones in step with data/config.ini. Stored forwarders occupy sections F0, F1 and so on
 * without gaps, counted by ForwarderCount. Each list entry pairs a forwarder with its section
 * number, or -1 when it has none. Factories must be registered before createStoredForwarders runs,
 * because the file refers to them by index.
 */
#include "SensorForwarders.h"

#include "ISensorForwarder.h"
#include "ISensorForwarderFactory.h"
#include "IniFile.h"
#include "SensorHubServices.h"
#include "iniLastGoodCopy.h"
#include "iniSection.h"
#include "storedCounts.h"
#include "syncMaybe.h"
#include "utf8.h"

#include <algorithm>

namespace {

// The unnamed section, which holds the forwarder count.
const std::string COUNTS_SECTION;

std::string forwarderSection(int number) { return "F" + std::to_string(number); }

}  // namespace

SensorForwarders::SensorForwarders(const SensorHubServices& services,
                                   std::function<void(const std::wstring&)> reportSaveFailure)
    : services(services), reportSaveFailure(std::move(reportSaveFailure)) {}

// Forwarders go before the factories that made them.
SensorForwarders::~SensorForwarders() {
  unload();
  for (ISensorForwarderFactory* factory : forwarderFactories) delete factory;
}

// The position in this list is what the file stores as ForwarderFactory, so a changed registration
// order would make stored sections name other factories.
void SensorForwarders::addSensorForwarderFactory(ISensorForwarderFactory* factory) {
  forwarderFactories.push_back(factory);
}

ISensorForwarder* SensorForwarders::getSensorForwarder(int entry) const {
  return entry >= 0 && entry < getSensorForwarderCount() ? forwarders[entry].first : nullptr;
}

// The section can differ from the entry's position in the list; -1 also answers an entry out of
// range.
int SensorForwarders::getSensorForwarderSection(int entry) const {
  return entry >= 0 && entry < getSensorForwarderCount() ? forwarders[entry].second : -1;
}

ISensorForwarderFactory* SensorForwarders::getForwarderFactory(int index) const {
  return index >= 0 && index < getForwarderFactoryCount() ? forwarderFactories[index] : nullptr;
}

void SensorForwarders::setAllForwarderPause(bool pause) {
  for (auto& entry : forwarders) entry.first->setPause(pause);
}

// Only lists the forwarder, under a section number the caller vouches for; the file is not
// touched.
void SensorForwarders::addSensorForwarder(ISensorForwarder* forwarder, int sectionNumber) {
  forwarders.emplace_back(forwarder, sectionNumber);
}

// Takes ownership of the forwarder on every path. The stored setup comes from the factory, not
// from the forwarder itself.
bool SensorForwarders::addSensorForwarder(int factoryIndex, ISensorForwarder* forwarder) {
  ISensorForwarderFactory* factory = getForwarderFactory(factoryIndex);
  const std::string path = services.getPath("data/config.ini");
  IniFile file(path);
  const int count = storedForwarderCount(file);
  // Sections count from 0, so the count is also the next free number: with 2 stored, the new one
  // becomes F2 and the count 3.
  const std::string section = forwarderSection(count);
  if (!factory || !factory->saveSetupToIni(&file, section)) {
    // Without a factory or a storable setup the forwarder just runs unstored, which is not
    // reported as a failure. Changes made to the file object are dropped with it.
    forwarders.emplace_back(forwarder, -1);
    return true;
  }
  file.set(COUNTS_SECTION, "ForwarderCount", std::to_string(count + 1));
  file.set(section, "ForwarderFactory", std::to_string(factoryIndex));
  // For information: createStoredForwarders goes by the index, not the name.
  file.set(section, "ForwarderFactoryName", factory->getName());
  if (!saveKeepingCopy(file, path)) {
    // Nothing was stored: the forwarder names no section, so that later stores and deletions
    // keep to what the file holds.
    forwarders.emplace_back(forwarder, -1);
    reportSaveFailure(L"Error: the forwarder could not be stored in " + convertUtf8ToWString(path) +
                      L". It forwards until the program ends.");
    return false;
  }
  syncMaybe();
  forwarders.emplace_back(forwarder, count);
  return true;
}

bool SensorForwarders::deleteSensorForwarder(int entry) {
  // Nothing to delete counts as success.
  if (entry < 0 || entry >= getSensorForwarderCount()) return true;
  const int section = forwarders[entry].second;
  bool removed = true;
  if (section >= 0) {
    const std::string path = services.getPath("data/config.ini");
    IniFile file(path);
    const int count = storedForwarderCount(file);
    file.removeSection(forwarderSection(section));
    // Closes the gap in ascending order, so each target has already been vacated. Deleting F1 of 4
    // moves F2 to F1 and F3 to F2, and the count becomes 3.
    for (int j = section + 1; j < count; ++j) file.moveSection(forwarderSection(j), forwarderSection(j - 1));
    // The file is read afresh and may hold a count of 0, which must not become -1.
    file.set(COUNTS_SECTION, "ForwarderCount", std::to_string(std::max(count - 1, 0)));
    removed = saveKeepingCopy(file, path);
    if (removed) {
      syncMaybe();
      // Mirrors the shift made in the file, and only once it is saved. Forwarders with -1 are
      // never above a section of 0 or more, so they stay unstored.
      for (auto& other : forwarders)
        if (other.second > section) --other.second;
    } else {
      // The file still holds every section where it was: the others keep naming theirs.
      reportSaveFailure(L"Error: the forwarder could not be removed from " + convertUtf8ToWString(path) +
                        L". It stops now but returns at the next start.");
    }
  }
  // The forwarder goes even when the save failed. Later entries move down by one, so indexes held
  // by a caller change.
  delete forwarders[entry].first;
  forwarders.erase(forwarders.begin() + entry);
  return removed;
}

void SensorForwarders::createStoredForwarders(IniFile* config, const std::function<void()>& keepResponsive) {
  const int count = storedForwarderCount(*config);
  for (int j = 0; j < count; ++j) {
    const std::string section = forwarderSection(j);
    // A section without the key falls back to factory 0.
    ISensorForwarderFactory* factory = getForwarderFactory(getFromIniSection(*config, section, "ForwarderFactory", 0));
    // A skipped section stays in the file and keeps its number.
    if (!factory || !factory->loadSetupFromIni(config, section)) continue;
    ISensorForwarder* forwarder = factory->Create();
    // Called after each creation, whether or not it gave a forwarder.
    keepResponsive();
    // The section number is kept, not the list position: if F0 is skipped, F1 becomes entry 0 with
    // section 1.
    if (forwarder) forwarders.emplace_back(forwarder, j);
  }
}

// The factories and the file stay, so stored forwarders can be created again. Clearing the list
// keeps the destructor from deleting them twice.
void SensorForwarders::unload() {
  for (auto& entry : forwarders) delete entry.first;
  forwarders.clear();
}

void SensorForwarders::forward(ISensor* sensor) {
  for (auto& entry : forwarders) entry.first->forward(sensor);
}

// Goes to the factories, not to the running forwarders.
void SensorForwarders::OnScreenChanged() {
  for (ISensorForwarderFactory* factory : forwarderFactories) factory->OnScreenChanged();
}

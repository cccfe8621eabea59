/*
 * Moves one aircraft profile between its section of the ini file and memory, and answers queries
 * about the loaded profile. The engine channels are created once, at construction, and their
 * position in the list is the index by which they are addressed. Reading settles the engine link
 * first, since the channel and CAN sections are named after it; a profile without a link gets the
 * standard set copied into the file before those sections are read. Writing covers the profile's
 * own keys and the CAN messages but leaves the channel sections as they are. Checklists are
 * addressed by position, so removing one renumbers those after it.
 */
#include "Aircraft.h"

#include "AnalogSensorIndication.h"
#include "CounterSensorIndication.h"
#include "ICheckListEditor.h"
#include "ThermocoupleSensorIndication.h"
#include "convertTo.h"
#include "diagnostics.h"
#include "iniSection.h"
#include "standardProfiles.h"
#include "storedCheckLists.h"

namespace {

std::string canSection(const std::string& link, size_t i) { return link + ".CAN" + std::to_string(i); }

}  // namespace

Aircraft::Aircraft() : name("new aircraft"), engineSensorLink(freshEngineSensorLink()) { createChannels(); }

Aircraft::Aircraft(IniFile& file, const std::string& section) {
  createChannels();
  readFromIni(file, section);
}

// The three loops must add up to CHANNEL_COUNT (12 + 8 + 2 = 22), because readFromIni indexes the
// list up to that constant without a check. Analog inputs count from 1, the others from 0.
void Aircraft::createChannels() {
  channels.reserve(CHANNEL_COUNT);
  for (uint8_t input = 1; input <= 12; ++input) channels.push_back(std::make_unique<AnalogSensorIndication>(input));
  for (uint8_t input = 0; input < 8; ++input) channels.push_back(std::make_unique<ThermocoupleSensorIndication>(input));
  for (uint8_t input = 0; input < 2; ++input) channels.push_back(std::make_unique<CounterSensorIndication>(input));
}

void Aircraft::readFromIni(IniFile& file, const std::string& section) {
  name = file.get(section, "Name");
  int* const speeds[] = {&vso, &vs, &vfe, &vno, &vne, &vsse, &vbe, &vbg};
  const char* const speedKeys[] = {"Vso", "Vs", "Vfe", "Vno", "Vne", "Vsse", "Vbe", "Vbg"};
  // A missing key gives 0, not the default of the member, so a profile read from a sparse section
  // differs from a new one.
  for (size_t i = 0; i < std::size(speeds); ++i) *speeds[i] = getFromIniSection(file, section, speedKeys[i], 0);
  inverseGlideRatio = getFromIniSection(file, section, "inverseGlideRatio", 0.0);
  isHeli = getFromIniSection(file, section, "isHeli", false);
  icaoAddress = getFromIniSection(file, section, "icaoAddress", 0);
  callsign = file.get(section, "callsign");
  landingPadDiameter = getFromIniSection(file, section, "landingPadDiameter", 14.0);
  rotorDiameter = getFromIniSection(file, section, "rotorDiameter", 7.0);
  checkLists = readCheckLists(file.getSection(section));
  engineSensorLink = file.get(section, "engineSensorLink");
  // Must run before the two reads below: it puts the sections they look up and the canMsgCount
  // into the file.
  if (engineSensorLink.empty()) provisionEngineSet(file, section);
  for (unsigned i = 0; i < CHANNEL_COUNT; ++i) channels[i]->loadFromIni(file, getSectionForEngineSensorIndication(i));
  readCanMessages(file, section);
}

// The copy goes under a fresh link, with the count of its CAN sections; the link goes into the
// profile's section with it, or a saved file would hold a copy no profile finds.
void Aircraft::provisionEngineSet(IniFile& file, const std::string& section) {
  engineSensorLink = freshEngineSensorLink();
  file.set(section, "engineSensorLink", engineSensorLink);
  const IniFile& set = standardEngineSensorSet();
  // The sections are counted from CAN0 up to the first gap: with CAN0, CAN1 and CAN3 the count is
  // 2.
  size_t messages = 0;
  while (set.isSectionAvailable("CAN" + std::to_string(messages))) ++messages;
  file.set(section, "canMsgCount", std::to_string(messages));
  for (const auto& [setSection, keys] : set.getSections()) file.setSection(engineSensorLink + "." + setSection, keys);
}

void Aircraft::readCanMessages(const IniFile& file, const std::string& section) {
  unsigned count = getFromIniSection(file, section, "canMsgCount", 0u);
  if (count > MAX_CAN_MESSAGES) {
    diag("Aircraft %s: canMsgCount %s is more than %u; only %u CAN messages are read\n", section.c_str(),
         file.get(section, "canMsgCount").c_str(), MAX_CAN_MESSAGES, MAX_CAN_MESSAGES);
    count = MAX_CAN_MESSAGES;
  }
  // A profile can be read again, and append would then add to the messages of the previous
  // reading.
  canMessages.clear();
  for (unsigned i = 0; i < count; ++i) canMessages.append(CanMessage(file, canSection(engineSensorLink, i)));
}

void Aircraft::writeToIni(IniFile& file, const std::string& section) const {
  file.set(section, "Name", name);
  const int speeds[] = {vso, vs, vfe, vno, vne, vsse, vbe, vbg};
  const char* const speedKeys[] = {"Vso", "Vs", "Vfe", "Vno", "Vne", "Vsse", "Vbe", "Vbg"};
  for (size_t i = 0; i < std::size(speeds); ++i) file.set(section, speedKeys[i], convertToString(speeds[i]));
  file.set(section, "isHeli", isHeli ? "1" : "0");
  file.set(section, "inverseGlideRatio", convertToString(inverseGlideRatio));
  file.set(section, "icaoAddress", convertToString(icaoAddress));
  file.set(section, "callsign", callsign);
  file.set(section, "landingPadDiameter", convertToString(landingPadDiameter));
  file.set(section, "rotorDiameter", convertToString(rotorDiameter));
  writeCheckLists(file, section, checkLists);
  file.set(section, "engineSensorLink", engineSensorLink);
  file.set(section, "canMsgCount", std::to_string(canMessages.size()));
  size_t i = 0;
  for (const CanMessage& message : canMessages.getMessages()) message.save(file, canSection(engineSensorLink, i++));
}

// The number in the name is not the index: with the link X, index 9 is input A10 and gives
// X.AnalogSensor10. An index past the last channel makes at() throw std::out_of_range.
std::string Aircraft::getSectionForEngineSensorIndication(unsigned index) const {
  return engineSensorLink + "." + channels.at(index)->getIniName();
}

AEngineSensorIndication* Aircraft::getChannel(int index) const {
  return index >= 0 && static_cast<size_t>(index) < channels.size() ? channels[static_cast<size_t>(index)].get()
                                                                   : nullptr;
}

GlidePerformance Aircraft::getGlidePerformance() {
  GlidePerformance glide;
  glide.vbe = vbe;
  glide.vbg = vbg;
  glide.inverseGlideRatio = inverseGlideRatio;
  glide.isHeli = isHeli;
  return glide;
}

VSpeeds Aircraft::getVSpeeds() {
  VSpeeds speeds;
  speeds.vso = vso;
  speeds.vs = vs;
  speeds.vfe = vfe;
  speeds.vno = vno;
  speeds.vne = vne;
  speeds.vsse = vsse;
  return speeds;
}

// The new checklist goes to the end, so its index is the new count less one; growing the vector
// may invalidate references got from getCheckList.
int Aircraft::createCheckList() {
  checkLists.emplace_back();
  return getCheckListCount() - 1;
}

bool Aircraft::editCheckList(int i) {
  if (i < 0 || i >= getCheckListCount()) return false;
  if (!checkListEditor) {
    diag("Checklist %d of %s cannot be edited here; it stays as it is\n", i, name.c_str());
    return false;
  }
  return checkListEditor->edit(checkLists[static_cast<size_t>(i)]);
}

void Aircraft::removeCheckList(int i) {
  if (i < 0 || i >= getCheckListCount()) return;
  checkLists.erase(checkLists.begin() + i);
}

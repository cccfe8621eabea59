/*
 * Converts a runway between its object, a binary body and a section of an ini file. One field list
 * drives both forms: its order is the binary layout, and its keys name the values that the ini
 * form handles generically. Fields without a key are read and written by hand, because their ini
 * text also tells whether the value is known. The approaches of both ends and the accuracy lie
 * outside the list and follow it in the binary body.
 */
#include "Runway.h"

#include "IniFile.h"
#include "convertTo.h"
#include "exactNumberText.h"
#include "recordBody.h"
#include "recordIni.h"

#include <iterator>

namespace {

// More approaches to one end than any published airport has.
constexpr int MAX_INI_APPROACHES = 1000;

// The words stand in the order of Runway::Surface, so a word's index is the stored value.
const char* const SURFACE_WORDS[] = {"SOLID", "CRACKED", "GRASS", "WATER", "UNKNOWN"};

void writeApproaches(std::ostream& out, const std::vector<Approach>& approaches) {
  writeUnaligned(out, static_cast<uint32_t>(approaches.size()));
  for (const Approach& approach : approaches) approach.write(out);
}

// Approach 2 of end 1 gets the prefix "App1[2]".
std::string prefixOf(int end, size_t i) { return "App" + convertToString(end) + "[" + convertToString(i) + "]"; }

// Replaces the list with as many blank approaches as iniCount grants, given the fixed limit and
// the remaining budget, then fills them from their prefixed keys.
void readApproaches(std::vector<Approach>& approaches, int end, const std::string& section, const IniFile* ini,
                    size_t& listBudget) {
  approaches.assign(iniCount(ini, section, "App" + convertToString(end) + "Cnt", MAX_INI_APPROACHES, listBudget),
                    Approach());
  for (size_t i = 0; i < approaches.size(); ++i) approaches[i].setFromIni(section, prefixOf(end, i), ini);
}

// The count decides how far readApproaches goes, so keys of a longer list left in the section are
// not read back.
void writeApproaches(const std::vector<Approach>& approaches, int end, const std::string& section, IniFile* ini) {
  ini->set(section, "App" + convertToString(end) + "Cnt", convertToString(approaches.size()));
  for (size_t i = 0; i < approaches.size(); ++i) approaches[i].writeToIni(section, prefixOf(end, i), ini);
}

// The empty text stands for a value that is not stored.
template <typename T>
std::string textIfKnown(bool known, T value) {
  // Keeps a real zero apart from a missing value: a known elevation of 0 becomes "0", an unknown
  // one becomes empty text, which setFromIni turns into a cleared flag.
  return known ? convertToString(value) : std::string();
}

// Threshold positions keep every digit they have.
std::string positionTextIfKnown(bool known, double value) { return known ? exactNumberText(value) : std::string(); }

}  // namespace

// Reordering, adding or removing an entry changes the binary layout. With empty names the list
// takes 87 bytes; two approach counts of 4 and one accuracy byte bring it to the 96 of
// MIN_BODY_SIZE. The entries point into this object, so the list must not outlive it.
RecordFields Runway::bodyFields() {
  return {{"Type", WordField{&surface, SURFACE_WORDS, static_cast<int32_t>(std::size(SURFACE_WORDS)), UNKNOWN}},
          {"Len", &length},
          {"Width", &width},
          {nullptr, &direction},
          {"TP0", &trafficPattern0},
          {"TP1", &trafficPattern1},
          {"Light", &lights},
          {nullptr, &threshold0.longitude},
          {nullptr, &threshold0.latitude},
          {nullptr, &threshold0Known},
          {nullptr, &threshold1.longitude},
          {nullptr, &threshold1.latitude},
          {nullptr, &threshold1Known},
          {nullptr, &elevation0},
          {nullptr, &elevation0Known},
          {nullptr, &elevation1},
          {nullptr, &elevation1Known},
          {nullptr, &glideSlope0},
          {nullptr, &glideSlope0Known},
          {nullptr, &glideSlope1},
          {nullptr, &glideSlope1Known},
          {"Name0", &name0},
          {"Name1", &name1}};
}

// The chain stops at the first part that fails, leaving the parts before it already overwritten
// and the accuracy at 0, so a false result means the runway is not to be used.
bool Runway::read(const char* buffer, unsigned int size, unsigned int& offset) {
  uint8_t storedAccuracy = 0;
  const bool fields = readFields(bodyFields(), buffer, size, offset) &&
                      readUnalignedObjectVector(approaches0, buffer, size, offset) &&
                      readUnalignedObjectVector(approaches1, buffer, size, offset) &&
                      readUnaligned(storedAccuracy, buffer, size, offset);
  accuracy = storedAccuracy;
  return fields;
}

// The parts go out in the order in which read takes them back.
void Runway::write(std::ostream& out) const {
  // The list is only read here.
  writeFields(out, const_cast<Runway*>(this)->bodyFields());
  writeApproaches(out, approaches0);
  writeApproaches(out, approaches1);
  // The binary form holds one byte, so values from 0 to 255 survive a round trip.
  writeUnaligned(out, static_cast<uint8_t>(accuracy));
}

void Runway::setFromIni(const std::string& section, const IniFile* ini) {
  size_t listBudget = iniListBudget(ini);
  setFromIni(section, ini, listBudget);
}

void Runway::setFromIni(const std::string& section, const IniFile* ini, size_t& listBudget) {
  setFieldsFromIni(bodyFields(), *ini, section);
  direction = truncateToInt(iniDouble(ini, section, "Dir"));
  threshold0 = {iniDouble(ini, section, "Long0"), iniDouble(ini, section, "Lat0")};
  threshold1 = {iniDouble(ini, section, "Long1"), iniDouble(ini, section, "Lat1")};
  elevation0 = iniInt(ini, section, "Ele0");
  elevation1 = iniInt(ini, section, "Ele1");
  // The longitude text alone decides whether a threshold is known; writeToIni writes both
  // coordinates or leaves both empty.
  threshold0Known = !ini->get(section, "Long0").empty();
  threshold1Known = !ini->get(section, "Long1").empty();
  elevation0Known = !ini->get(section, "Ele0").empty();
  elevation1Known = !ini->get(section, "Ele1").empty();
  // Read as reals, so that 3.5 degrees stays 3.5; whole degrees read as before.
  glideSlope0 = static_cast<float>(iniDouble(ini, section, "Slope0"));
  glideSlope1 = static_cast<float>(iniDouble(ini, section, "Slope1"));
  glideSlope0Known = !ini->get(section, "Slope0").empty();
  glideSlope1Known = !ini->get(section, "Slope1").empty();
  // Both ends draw on the same budget, so what end 0 takes is no longer there for end 1.
  readApproaches(approaches0, 0, section, ini, listBudget);
  readApproaches(approaches1, 1, section, ini, listBudget);
  accuracy = iniInt(ini, section, "Accuracy");
}

void Runway::writeToIni(const std::string& section, IniFile* ini) const {
  // The list is only read here.
  writeFieldsToIni(const_cast<Runway*>(this)->bodyFields(), *ini, section);
  ini->set(section, "Dir", convertToString(direction));
  ini->set(section, "Long0", positionTextIfKnown(threshold0Known, threshold0.longitude));
  ini->set(section, "Lat0", positionTextIfKnown(threshold0Known, threshold0.latitude));
  ini->set(section, "Long1", positionTextIfKnown(threshold1Known, threshold1.longitude));
  ini->set(section, "Lat1", positionTextIfKnown(threshold1Known, threshold1.latitude));
  ini->set(section, "Ele0", textIfKnown(elevation0Known, elevation0));
  ini->set(section, "Ele1", textIfKnown(elevation1Known, elevation1));
  ini->set(section, "Slope0", textIfKnown(glideSlope0Known, static_cast<double>(glideSlope0)));
  ini->set(section, "Slope1", textIfKnown(glideSlope1Known, static_cast<double>(glideSlope1)));
  writeApproaches(approaches0, 0, section, ini);
  writeApproaches(approaches1, 1, section, ini);
  ini->set(section, "Accuracy", convertToString(accuracy));
}

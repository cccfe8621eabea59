#include "Runway.h"

#include "IniFile.h"
#include "convertTo.h"
#include "exactNumberText.h"
#include "pointRecords.h"
#include "recordBody.h"
#include "recordIni.h"

namespace {

// More approaches to one end than any published airport has.
constexpr int MAX_INI_APPROACHES = 1000;

const char* const SURFACE_WORDS[] = {"SOLID", "CRACKED", "GRASS", "WATER", "UNKNOWN"};

bool readPosition(ChartPosition& position, const char* buffer, unsigned int size, unsigned int& offset) {
  return readUnaligned(position.longitude, buffer, size, offset) &&
         readUnaligned(position.latitude, buffer, size, offset);
}

void writePosition(std::ostream& out, const ChartPosition& position) {
  writeUnaligned(out, position.longitude);
  writeUnaligned(out, position.latitude);
}

void writeApproaches(std::ostream& out, const std::vector<Approach>& approaches) {
  writeUnaligned(out, static_cast<uint32_t>(approaches.size()));
  for (const Approach& approach : approaches) approach.write(out);
}

int surfaceOfWord(const std::string& word) {
  for (const int surface : {Runway::GRASS, Runway::CRACKED, Runway::WATER, Runway::SOLID}) {
    if (word == SURFACE_WORDS[surface]) return surface;
  }
  return Runway::UNKNOWN;
}

const char* wordOfSurface(int surface) {
  return surface >= Runway::SOLID && surface <= Runway::UNKNOWN ? SURFACE_WORDS[surface] : SURFACE_WORDS[Runway::UNKNOWN];
}

std::string prefixOf(int end, size_t i) { return "App" + convertToString(end) + "[" + convertToString(i) + "]"; }

void readApproaches(std::vector<Approach>& approaches, int end, const std::string& section, const IniFile* ini,
                    size_t& listBudget) {
  approaches.assign(iniCount(ini, section, "App" + convertToString(end) + "Cnt", MAX_INI_APPROACHES, listBudget),
                    Approach());
  for (size_t i = 0; i < approaches.size(); ++i) approaches[i].setFromIni(section, prefixOf(end, i), ini);
}

void writeApproaches(const std::vector<Approach>& approaches, int end, const std::string& section, IniFile* ini) {
  ini->set(section, "App" + convertToString(end) + "Cnt", convertToString(approaches.size()));
  for (size_t i = 0; i < approaches.size(); ++i) approaches[i].writeToIni(section, prefixOf(end, i), ini);
}

// The empty text stands for a value that is not stored.
template <typename T>
std::string textIfKnown(bool known, T value) {
  return known ? convertToString(value) : std::string();
}

// Threshold positions keep every digit they have.
std::string positionTextIfKnown(bool known, double value) { return known ? exactNumberText(value) : std::string(); }

}  // namespace

bool Runway::read(const char* buffer, unsigned int size, unsigned int& offset) {
  uint8_t storedAccuracy = 0;
  const bool fields =
      readUnaligned(surface, buffer, size, offset) && readUnaligned(length, buffer, size, offset) &&
      readUnaligned(width, buffer, size, offset) && readUnaligned(direction, buffer, size, offset) &&
      readUnaligned(trafficPattern0, buffer, size, offset) && readUnaligned(trafficPattern1, buffer, size, offset) &&
      readFlag(lights, buffer, size, offset) && readPosition(threshold0, buffer, size, offset) &&
      readFlag(threshold0Known, buffer, size, offset) && readPosition(threshold1, buffer, size, offset) &&
      readFlag(threshold1Known, buffer, size, offset) && readUnaligned(elevation0, buffer, size, offset) &&
      readFlag(elevation0Known, buffer, size, offset) && readUnaligned(elevation1, buffer, size, offset) &&
      readFlag(elevation1Known, buffer, size, offset) && readUnaligned(glideSlope0, buffer, size, offset) &&
      readFlag(glideSlope0Known, buffer, size, offset) && readUnaligned(glideSlope1, buffer, size, offset) &&
      readFlag(glideSlope1Known, buffer, size, offset) && readUnalignedString(name0, buffer, size, offset) &&
      readUnalignedString(name1, buffer, size, offset) &&
      readUnalignedObjectVector(approaches0, buffer, size, offset) &&
      readUnalignedObjectVector(approaches1, buffer, size, offset) &&
      readUnaligned(storedAccuracy, buffer, size, offset);
  accuracy = storedAccuracy;
  return fields;
}

void Runway::write(std::ostream& out) const {
  writeUnaligned(out, surface);
  writeUnaligned(out, length);
  writeUnaligned(out, width);
  writeUnaligned(out, direction);
  writeUnaligned(out, trafficPattern0);
  writeUnaligned(out, trafficPattern1);
  writeUnaligned<uint8_t>(out, lights);
  writePosition(out, threshold0);
  writeUnaligned<uint8_t>(out, threshold0Known);
  writePosition(out, threshold1);
  writeUnaligned<uint8_t>(out, threshold1Known);
  writeUnaligned(out, elevation0);
  writeUnaligned<uint8_t>(out, elevation0Known);
  writeUnaligned(out, elevation1);
  writeUnaligned<uint8_t>(out, elevation1Known);
  writeUnaligned(out, glideSlope0);
  writeUnaligned<uint8_t>(out, glideSlope0Known);
  writeUnaligned(out, glideSlope1);
  writeUnaligned<uint8_t>(out, glideSlope1Known);
  writeUnalignedString(out, name0);
  writeUnalignedString(out, name1);
  writeApproaches(out, approaches0);
  writeApproaches(out, approaches1);
  writeUnaligned(out, static_cast<uint8_t>(accuracy));
}

void Runway::setFromIni(const std::string& section, const IniFile* ini) {
  size_t listBudget = iniListBudget(ini);
  setFromIni(section, ini, listBudget);
}

void Runway::setFromIni(const std::string& section, const IniFile* ini, size_t& listBudget) {
  surface = surfaceOfWord(ini->get(section, "Type"));
  length = iniInt(ini, section, "Len");
  width = iniInt(ini, section, "Width");
  direction = truncateToInt(iniDouble(ini, section, "Dir"));
  trafficPattern0 = iniInt(ini, section, "TP0");
  trafficPattern1 = iniInt(ini, section, "TP1");
  lights = iniFlag(ini, section, "Light");
  threshold0 = {iniDouble(ini, section, "Long0"), iniDouble(ini, section, "Lat0")};
  threshold1 = {iniDouble(ini, section, "Long1"), iniDouble(ini, section, "Lat1")};
  elevation0 = iniInt(ini, section, "Ele0");
  elevation1 = iniInt(ini, section, "Ele1");
  threshold0Known = !ini->get(section, "Long0").empty();
  threshold1Known = !ini->get(section, "Long1").empty();
  elevation0Known = !ini->get(section, "Ele0").empty();
  elevation1Known = !ini->get(section, "Ele1").empty();
  // Read as reals, so that 3.5 degrees stays 3.5; whole degrees read as before.
  glideSlope0 = static_cast<float>(iniDouble(ini, section, "Slope0"));
  glideSlope1 = static_cast<float>(iniDouble(ini, section, "Slope1"));
  glideSlope0Known = !ini->get(section, "Slope0").empty();
  glideSlope1Known = !ini->get(section, "Slope1").empty();
  name0 = ini->get(section, "Name0");
  name1 = ini->get(section, "Name1");
  readApproaches(approaches0, 0, section, ini, listBudget);
  readApproaches(approaches1, 1, section, ini, listBudget);
  accuracy = iniInt(ini, section, "Accuracy");
}

void Runway::writeToIni(const std::string& section, IniFile* ini) const {
  ini->set(section, "Type", wordOfSurface(surface));
  ini->set(section, "Len", convertToString(length));
  ini->set(section, "Width", convertToString(width));
  ini->set(section, "Dir", convertToString(direction));
  ini->set(section, "TP0", convertToString(trafficPattern0));
  ini->set(section, "TP1", convertToString(trafficPattern1));
  ini->set(section, "Light", lights ? "1" : "0");
  ini->set(section, "Long0", positionTextIfKnown(threshold0Known, threshold0.longitude));
  ini->set(section, "Lat0", positionTextIfKnown(threshold0Known, threshold0.latitude));
  ini->set(section, "Long1", positionTextIfKnown(threshold1Known, threshold1.longitude));
  ini->set(section, "Lat1", positionTextIfKnown(threshold1Known, threshold1.latitude));
  ini->set(section, "Ele0", textIfKnown(elevation0Known, elevation0));
  ini->set(section, "Ele1", textIfKnown(elevation1Known, elevation1));
  ini->set(section, "Slope0", textIfKnown(glideSlope0Known, static_cast<double>(glideSlope0)));
  ini->set(section, "Slope1", textIfKnown(glideSlope1Known, static_cast<double>(glideSlope1)));
  ini->set(section, "Name0", name0);
  ini->set(section, "Name1", name1);
  writeApproaches(approaches0, 0, section, ini);
  writeApproaches(approaches1, 1, section, ini);
  ini->set(section, "Accuracy", convertToString(accuracy));
}

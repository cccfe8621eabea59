/*
 * Helpers shared by the point records: flag bytes and flag texts, the test for duplicate stations
 * with the joining of their texts, and the rendering of an element as ini text through its own
 * writeToIni.
 */
#include "pointRecords.h"

#include "IChartElement.h"
#include "IniFile.h"
#include "mathUtils.h"
#include "recordBody.h"

bool readFlag(bool& flag, const char* buffer, unsigned int size, unsigned int& offset) {
  uint8_t byte = 0;
  // A failed read leaves both the flag and the offset unchanged.
  if (!readUnaligned(byte, buffer, size, offset)) return false;
  flag = byte != 0;
  return true;
}

void writeFlag(std::ostream& out, bool flag) { writeUnaligned(out, static_cast<uint8_t>(flag ? 1 : 0)); }

std::string iniFlagText(bool flag) { return flag ? "1" : "0"; }

uint8_t usageBits(bool highAltUsage, bool lowAltUsage, bool usedByAirways) {
  // High-altitude use together with airways gives 1 | 4 = 5.
  return static_cast<uint8_t>((highAltUsage ? 1 : 0) | (lowAltUsage ? 2 : 0) | (usedByAirways ? 4 : 0));
}

bool isSameStation(const ChartPosition& a, const std::string& identifierA, const ChartPosition& b,
                   const std::string& identifierB) {
  return calcDistance2(a, b) < 3000.0 && identifierA == identifierB;
}

void joinDifferingText(std::string& own, const std::string& other) {
  if (own != other) own += " " + other;
}

std::string iniTextOf(IChartElement* element) {
  IniFile ini;
  element->writeToIni(&ini);
  return ini.toString();
}

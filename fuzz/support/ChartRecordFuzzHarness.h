#ifndef VANTREL_CHARTRECORDFUZZHARNESS_H
#define VANTREL_CHARTRECORDFUZZHARNESS_H

#include "FuzzSupport.h"
#include "IChartElement.h"
#include "IniFile.h"
#include "UnitConverter.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

namespace chartrecordfuzz {

template <typename Record>
std::string bodyWrittenBy(Record& record) {
  std::ostringstream out;
  record.write(out);
  const std::string bytes = out.str();
  if (bytes.size() < 4) fuzzFailure("a record wrote less than its type");
  return bytes.substr(4);
}

template <typename Record>
std::string iniTextOf(Record& record) {
  IniFile ini;
  record.writeToIni(&ini);
  return ini.toString();
}

template <typename Record>
void useEverything(Record& record) {
  units::UnitConverter units(true);
  char summary[3];
  record.writeStaticData(summary);
  if ((summary[0] & 0x3F) != record.getType()) fuzzFailure("a summary names another type");
  record.getIndicatedLabel(true, &units);
  record.getIndicatedLabel(false, &units);
  record.createAML(&units, " color=\"x\"");
  record.createDescriptionString();
  record.getComFrequencies();
  record.getNavFrequencies();
  for (int i = 0; i < record.getTrieInsertionNameCount(); ++i) record.getTrieInsertionName(i);
  for (int i = 0; i < record.getAreaDefiningPointCount(); ++i) record.getAreaDefiningPoint(i);
}

}  // namespace

// Reads one input as a record body. A body that the reader takes is used in every way the program
// uses a record, and must survive its own binary form byte for byte; its ini form, once read back,
// must be a fixed point (reals keep six digits and unreadable numbers become 0, so only the
// second generation is compared).
template <typename Record>
void fuzzChartRecordBody(const uint8_t* data, size_t size) {
  using namespace chartrecordfuzz;
  // An exact copy, so that the sanitizers see any read past the body.
  std::unique_ptr<char[]> body(new char[size + 1]);
  std::memcpy(body.get(), data, size);
  Record record;
  unsigned int offset = 0;
  const unsigned int length = static_cast<unsigned int>(size);
  if (!record.readFromBuffer(body.get(), length, offset)) return;
  if (offset > length) fuzzFailure("a reader went past the body");
  useEverything(record);
  const std::string written = bodyWrittenBy(record);
  Record again;
  unsigned int at = 0;
  if (!again.readFromBuffer(written.data(), static_cast<unsigned int>(written.size()), at) || at != written.size()) {
    fuzzFailure("a written body is not read back whole");
  }
  if (bodyWrittenBy(again) != written) fuzzFailure("a record body does not survive its own round trip");

  IniFile first;
  record.writeToIni(&first);
  Record fromIni;
  fromIni.setFromIni(&first);
  const std::string second = iniTextOf(fromIni);
  IniFile secondIni;
  fromIni.writeToIni(&secondIni);
  Record third;
  third.setFromIni(&secondIni);
  if (iniTextOf(third) != second) fuzzFailure("an ini form read back is not a fixed point");
  useEverything(fromIni);
}

#endif

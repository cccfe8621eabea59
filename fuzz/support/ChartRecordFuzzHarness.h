#ifndef VANTREL_CHARTRECORDFUZZHARNESS_H
#define VANTREL_CHARTRECORDFUZZHARNESS_H

#include "FuzzSupport.h"
#include "IChartElement.h"
#include "IniFile.h"
#include "UnitConverter.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace chartrecordfuzz {

inline std::string iniTextOf(IChartElement& element) {
  IniFile ini;
  element.writeToIni(&ini);
  return ini.toString();
}

// A new element made from an ini form, owned by the caller, or null.
using ElementFromIni = std::function<IChartElement*(IniFile*)>;

// The ini form read back must be a fixed point: reals keep six digits and unreadable numbers read
// as 0, so the first generation may differ, the second may not.
inline void checkIniForm(IChartElement& element, const ElementFromIni& fromIni) {
  IniFile first;
  element.writeToIni(&first);
  std::unique_ptr<IChartElement> second(fromIni(&first));
  if (!second) fuzzFailure("an element's own ini form makes no element");
  IniFile secondIni;
  second->writeToIni(&secondIni);
  const std::string secondText = secondIni.toString();
  std::unique_ptr<IChartElement> third(fromIni(&secondIni));
  if (!third || iniTextOf(*third) != secondText) fuzzFailure("an ini form read back is not a fixed point");
}

template <typename Record>
IChartElement* recordFromIni(IniFile* ini) {
  auto* record = new Record;
  record->setFromIni(ini);
  return record;
}

// A record states the length of everything it holds, so no proper prefix of a body is a body
// (each given in a buffer of exactly its length).
template <typename Record>
void checkCutBodiesRefused(const std::string& body) {
  for (size_t length = 0; length < body.size(); ++length) {
    const std::vector<char> cut(body.begin(), body.begin() + static_cast<long>(length));
    Record record;
    unsigned int offset = 0;
    if (record.readFromBuffer(cut.data(), static_cast<unsigned int>(length), offset))
      fuzzFailure("a record body cut short accepted (" + std::to_string(length) + " of " + std::to_string(body.size()) +
                  " bytes)");
  }
}

}  // namespace chartrecordfuzz

// Reads one input as the body of a fresh record, the way the database hands it over (exactly the
// record's bytes), then uses everything the record offers, and checks that a body it accepted
// stays within the input, that what it writes reads back into a record that writes the same, that
// the written body cut short is refused and that its ini form settles. Any over-read is the
// sanitizers' to find.
template <typename Record>
void fuzzChartRecordBody(const uint8_t* data, size_t size) {
  if (size > UINT_MAX) return;
  Record record;
  unsigned int offset = 0;
  if (!record.readFromBuffer(reinterpret_cast<const char*>(data), static_cast<unsigned int>(size), offset)) return;
  if (offset > size) fuzzFailure("a record body was read past its end");

  units::UnitConverter units(false);
  record.getIndicatedLabel(true, &units);
  record.getIndicatedLabel(false, nullptr);
  record.createAML(&units, " color=\"1\"");
  record.createDescriptionString();
  record.getComFrequencies();
  record.getNavFrequencies();
  for (int i = 0; i < record.getTrieInsertionNameCount(); ++i) record.getTrieInsertionName(i);
  for (int i = 0; i < record.getAreaDefiningPointCount(); ++i) record.getAreaDefiningPoint(i);
  char summary[3];
  record.writeStaticData(summary);
  if ((summary[0] & 0x3F) != record.getType()) fuzzFailure("a summary names another type");
  chartrecordfuzz::checkIniForm(record, chartrecordfuzz::recordFromIni<Record>);

  std::ostringstream written;
  record.write(written);
  const std::string body = written.str().substr(4);
  Record again;
  unsigned int againOffset = 0;
  const char* broken = "a record body does not survive its own round trip";
  if (!again.readFromBuffer(body.data(), static_cast<unsigned int>(body.size()), againOffset)) fuzzFailure(broken);
  if (againOffset != body.size()) fuzzFailure(broken);
  std::ostringstream rewritten;
  again.write(rewritten);
  if (rewritten.str() != written.str()) fuzzFailure(broken);
  chartrecordfuzz::checkCutBodiesRefused<Record>(body);
}

#endif

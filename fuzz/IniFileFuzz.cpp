// The ini reader on any bytes, zeros included: the store it reads, written out and read again, must
// be the same store. The damage check on the same bytes: the whole lines before any damage read
// whole, and what the program writes of them reads whole too (else a recovered configuration
// would be found damaged at every start).
#include "FuzzSupport.h"
#include "IniFile.h"
#include "IniIterator.h"
#include "iniDamage.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Entries = std::vector<std::tuple<std::string, std::string, std::string>>;

Entries entriesOf(const IniFile& ini) {
  Entries entries;
  std::unique_ptr<IniIterator> it(ini.createNewIterator());
  for (; it->isSectionAvail(); it->gotoNextSection())
    for (; it->isValueAvail(); it->gotoNextValue())
      entries.emplace_back(it->getCurrentSection(), it->getCurrentKey(), it->getCurrentValue());
  return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  IniFile read;
  read.setFromString(reinterpret_cast<const char*>(data), size);
  const std::string written = read.toString();
  IniFile readAgain;
  readAgain.setFromString(written);
  if (entriesOf(readAgain) != entriesOf(read)) fuzzFailure("the written store reads back differently:\n" + written);

  const std::string text(reinterpret_cast<const char*>(data), size);
  const IniDamage damage = findIniDamage(text);
  if (damage.wholeLength > size || (!damage.found() && damage.wholeLength != size))
    fuzzFailure("the whole part does not fit the text");
  const std::string whole = text.substr(0, damage.wholeLength);
  if (findIniDamage(whole).found()) fuzzFailure("the whole part is damaged: " + findIniDamage(whole).description);
  IniFile recovered;
  recovered.setFromString(whole);
  const std::string rewritten = recovered.toString();
  if (findIniDamage(rewritten).found())
    fuzzFailure("the written store is damaged: " + findIniDamage(rewritten).description + "\n" + rewritten);
  return 0;
}

// The ini reader on any bytes, zeros included: the store it reads, written out and read again, must
// be the same store.
#include "FuzzSupport.h"
#include "IniFile.h"
#include "IniIterator.h"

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
  return 0;
}

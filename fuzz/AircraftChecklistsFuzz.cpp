// The aircraft profiles file as this build reads its checklists, on any bytes: no more profiles
// and checklists than the text can describe, and what is written back reads back the same.
#include "FuzzSupport.h"
#include "IniFile.h"
#include "PlaceholderAircraftManager.h"

#include <string>

namespace {

// Every profile's checklists, compared by value.
bool sameCheckLists(PlaceholderAircraftManager& a, PlaceholderAircraftManager& b) {
  if (a.getAircraftCount() != b.getAircraftCount()) return false;
  for (int i = 0; i < a.getAircraftCount(); ++i) {
    IAircraft* x = a.getAircraft(i);
    IAircraft* y = b.getAircraft(i);
    if (!x || !y) {
      if (x || y) return false;
      continue;
    }
    if (x->getName() != y->getName() || x->getCheckListCount() != y->getCheckListCount()) return false;
    for (int k = 0; k < x->getCheckListCount(); ++k) {
      if (x->getCheckList(k).name != y->getCheckList(k).name || x->getCheckList(k).items != y->getCheckList(k).items)
        return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  IniFile profiles;
  profiles.setFromString(reinterpret_cast<const char*>(data), size);
  PlaceholderAircraftManager read(profiles, "");
  if (static_cast<size_t>(read.getAircraftCount()) > profiles.getSections().size())
    fuzzFailure("more profiles than sections");
  for (int i = 0; i < read.getAircraftCount(); ++i) {
    IAircraft* aircraft = read.getAircraft(i);
    if (aircraft && static_cast<size_t>(aircraft->getCheckListCount()) > size) fuzzFailure("more checklists than bytes");
  }
  IniFile written = profiles;
  read.writeCheckLists(written);
  PlaceholderAircraftManager again(written, "");
  if (!sameCheckLists(read, again)) fuzzFailure("the written checklists read back otherwise");
  return 0;
}

#ifndef VANTREL_PACKAGETYPES_H
#define VANTREL_PACKAGETYPES_H

#include "APackage.h"

#include <list>
#include <string>

// The type words of package descriptions, compared exactly: any word but TERRAIN, BACKGROUND and
// DATA (the tile packages' TILES, a lower-case word) is a group.
APackage::Type packageTypeOf(const std::string& word);
std::string packageTypeWord(int type);

// A list value of a description: every '$' ends an entry, inner empty entries are kept and an
// empty last part is dropped ("a$$b" gives a, "", b).
std::list<std::string> packageListEntries(const std::string& value);
// The value that reads back as the entries; an empty last entry is followed by one more '$'.
std::string packageListValue(const std::list<std::string>& entries);

#endif

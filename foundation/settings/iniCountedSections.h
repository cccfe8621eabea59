#ifndef VANTREL_INICOUNTEDSECTIONS_H
#define VANTREL_INICOUNTEDSECTIONS_H

#include <string>
#include <vector>

class IniFile;

// A count in the unnamed section and the sections it counts, named by a letter and their number:
// "PanelCount" counts P0, P1, ... The numbers run from `first` (sensor 0, the null sensor, has no
// section of its own).
struct CountedSections {
  const char* key;
  char letter;
  int first;
};

// The number of a section name as counted sections are named (the letter and a decimal number
// without leading zeros, at most the largest int); -1 for any other name.
int countedSectionNumber(const std::string& name, char letter);

// Why the store does not hold a count, naming the first counted section it lacks; empty when every
// section each count promises is there. A count that is missing, not a number or below `first`
// promises none.
std::string unheldCount(const IniFile& ini, const std::vector<CountedSections>& counts);
// Makes the store hold its counts: each count goes down to the sections before the first one
// missing, and the sections at or beyond it go, so no later addition inherits their keys.
void holdCounts(IniFile& ini, const std::vector<CountedSections>& counts);

#endif

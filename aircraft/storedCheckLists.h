#ifndef VANTREL_STOREDCHECKLISTS_H
#define VANTREL_STOREDCHECKLISTS_H

// The checklists of an aircraft profile as its section of data/aircrafts.ini keeps them:
// "ListCount", and per checklist i "L<i>.Name" and "L<i>", its items joined by "|". Within an item
// a "|" is stored as "\|" and a backslash as "\\", so that every item comes back as it was.

#include "IAircraft.h"
#include "IniFile.h"

#include <string>
#include <vector>

// ListCount checklists, as many as the section can describe at most (one per key), so that a
// stored count cannot make the reader build more than the file holds. A missing name is empty; a
// missing or empty item text is one empty item.
std::vector<CheckList> readCheckLists(const IniFile::Section& section);

void writeCheckLists(IniFile& ini, const std::string& section, const std::vector<CheckList>& lists);

// One stored item text cut into its items, and back.
std::vector<std::string> splitCheckListItems(const std::string& text);
std::string joinCheckListItems(const std::vector<std::string>& items);

#endif

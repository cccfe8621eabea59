/*
 * Grows and shrinks a profile's checklists in memory; an index is a position, so a removal moves
 * the later ones down by one.
 */
#include "PlaceholderAircraft.h"

#include "diagnostics.h"

int PlaceholderAircraft::createCheckList() {
  lists.emplace_back();
  return getCheckListCount() - 1;
}

bool PlaceholderAircraft::editCheckList(int i) {
  diag("The checklist editor is not part of this build; checklist %d of %s stays as it is\n", i, name.c_str());
  return false;
}

void PlaceholderAircraft::removeCheckList(int i) {
  if (i < 0 || i >= getCheckListCount()) return;
  lists.erase(lists.begin() + i);
}

#ifndef VANTREL_CHECKLIST_H
#define VANTREL_CHECKLIST_H

#include <string>
#include <vector>

// One checklist of an aircraft profile: its name and its lines, in order (UTF-8).
struct CheckList {
  std::string name;
  std::vector<std::string> items;
};

#endif

#ifndef VANTREL_CUSTOMELEMENTFILES_H
#define VANTREL_CUSTOMELEMENTFILES_H

#include <string>

class IniFile;

// The ini files of the custom elements in one folder: custom element i (negative) is "e" followed
// by i in decimal and ".ini".
class CustomElementFiles {
 public:
  // The folder path ends with "/".
  explicit CustomElementFiles(std::string folder) : folder(std::move(folder)) {}

  std::string pathOf(int index) const;
  bool exists(int index) const;
  // Writes the ini form as the file of the index, creating the folder when needed.
  bool save(const IniFile& ini, int index) const;
  bool remove(int index) const;
  // Renames the file of one index to that of another, replacing it.
  bool move(int from, int to) const;

 private:
  std::string folder;
};

#endif

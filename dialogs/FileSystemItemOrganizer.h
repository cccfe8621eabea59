#ifndef VANTREL_FILESYSTEMITEMORGANIZER_H
#define VANTREL_FILESYSTEMITEMORGANIZER_H

#include "IItemOrganizer.h"

#include <cstdint>

namespace irr {
class IrrlichtDevice;
}

// The item chooser's back end over the local file system: the items of the current folder with
// their name, size and modification time, the home folder and the root as places. It keeps its
// current folder to itself: browsing never changes the process's working directory, which every
// relative path of the program shares; relative names are taken in the current folder.
class FileSystemItemOrganizer : public IItemOrganizer {
 public:
  // Starts in the process's working directory.
  explicit FileSystemItemOrganizer(irr::IrrlichtDevice* device);

  using IItemOrganizer::getAbsolutePath;
  // The current folder, "/" and the name (so "//a" in the root).
  std::string getAbsolutePath(const std::string& name) const override;
  bool doesExist(const std::string& name) const override;
  const std::vector<Place>& getPlaces() const override { return places; }
  void setLanguage(const ILanguagePhrases* phrases) override;
  const std::vector<std::wstring>& getItemFieldLabels() const override { return fieldLabels; }
  // Succeeds for a folder that can be listed.
  bool cd(const std::string& path) override;
  // With the permissions 0770 (less the process's creation mask).
  bool mkdir(const std::string& name) override;
  const std::string& pwd() const override { return currentDirectory; }
  // Field 0 name, 1 size (bytes, ties by name), 2 modification time; texts in the user's collation.
  std::vector<Item*> ls(unsigned int field, bool ascending) override;
  const std::vector<char>& getPathDelimeter() const override;

  // Reads the current folder again.
  void updateContent();

  // "0.50KB", "0.10MB", "0.10GB": powers of 1000 with the switch at 100 × 1024 and 100 × 1024².
  static std::wstring sizeText(uint64_t bytes);
  // Local time as "2024-03-07 09:05".
  static std::wstring modificationText(int64_t secondsSinceEpoch);

 private:
  // Absolute names stay; others are taken in the current folder.
  std::string resolve(const std::string& name) const;
  // An entry that cannot be examined is listed as a file of size 0 and time 0.
  void addItem(const std::string& name);

  std::vector<std::wstring> fieldLabelKeys;
  std::vector<std::wstring> fieldLabels;
  std::vector<Item> items;
  std::vector<uint64_t> sizes;
  std::string currentDirectory;
  std::vector<std::wstring> placeKeys;
  std::vector<Place> places;
};

#endif

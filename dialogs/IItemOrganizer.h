#ifndef VANTREL_IITEMORGANIZER_H
#define VANTREL_IITEMORGANIZER_H

#include <string>
#include <vector>

class ILanguagePhrases;

// A tree of folders and items that the item chooser browses without knowing where they come from:
// a current place, its items with a few shown text fields each, fixed places to jump to, and the
// operations to change place, create a folder, test a name and build an item's absolute path.
// Names and paths are UTF-8; everything shown is wide text.
class IItemOrganizer {
 public:
  struct Item {
    bool isFolder = false;
    // Within the current place, without any path.
    std::string name;
    // One text per field label, in the labels' order.
    std::vector<std::wstring> fields;
    void* data = nullptr;
    unsigned int index = 0;
  };
  struct Place {
    std::wstring label;
    // What cd is given when the place is picked.
    std::string path;
  };

  virtual ~IItemOrganizer() = default;

  // The entry called name in the current place, whether or not it exists.
  virtual std::string getAbsolutePath(const std::string& name) const = 0;
  virtual std::string getAbsolutePath(Item* item) const { return getAbsolutePath(item->name); }
  virtual bool doesExist(const std::string& name) const = 0;
  virtual const std::vector<Place>& getPlaces() const = 0;
  // Translates the field and place labels; each back end falls back to its own built-in texts.
  virtual void setLanguage(const ILanguagePhrases* phrases) = 0;
  // At least one.
  virtual const std::vector<std::wstring>& getItemFieldLabels() const = 0;
  // Absolute or relative to the current place ("//home" is "/home"). On failure nothing changes.
  virtual bool cd(const std::string& path) = 0;
  // A folder in the current place; the current place stays.
  virtual bool mkdir(const std::string& name) = 0;
  // The current place as an absolute path.
  virtual const std::string& pwd() const = 0;
  // Every item of the current place sorted by the field's text, folders first; the pointers stay
  // valid until the next successful cd.
  virtual std::vector<Item*> ls(unsigned int field, bool ascending) = 0;
  // The characters between the parts of a path; the first joins parts.
  virtual const std::vector<char>& getPathDelimeter() const = 0;
};

#endif

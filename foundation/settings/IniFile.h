#ifndef VANTREL_INIFILE_H
#define VANTREL_INIFILE_H

#include <cstddef>
#include <map>
#include <string>

class IniIterator;
class IniParser;

// The settings store: sections of key/value texts, held and written in ascending byte order.
// The section with the empty name holds the pairs that stand before any section header.
class IniFile {
 public:
  using Section = std::map<std::string, std::string>;
  using SectionMap = std::map<std::string, Section>;

  IniFile();
  // A file that cannot be opened gives an empty store. The path becomes the store's origin.
  explicit IniFile(const std::string& path);

  // Parses ini text into the store; pairs not named in the text stay. The zero-terminated form
  // ends at the first zero byte; the others read every byte, zeros included, as a file would be read.
  void setFromString(const char* text);
  void setFromString(const char* text, size_t length);
  void setFromString(const std::string& text);

  // The value, or an empty string when the section or key is missing.
  const std::string& get(const std::string& section, const std::string& key) const;
  // The value, or the caller's own default object when missing: copy it if it is a temporary.
  const std::string& get(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const;
  static const std::string& get(SectionMap::const_iterator section, const std::string& key,
                                const std::string& defaultValue);

  bool isAvailable(const std::string& section, const std::string& key) const;
  bool isSectionAvailable(const std::string& section) const;
  // The section, or an empty one when missing.
  const Section& getSection(const std::string& section) const;

  void set(const std::string& section, const std::string& key, const std::string& value);
  void setSection(const std::string& section, const Section& values);
  // Erases the key; a missing section is created, empty.
  void removeValue(const std::string& section, const std::string& key);
  void removeSection(const std::string& section);
  // Empties the whole store, the unnamed section included.
  void clear() { sections.clear(); }
  const SectionMap& getSections() const { return sections; }
  // The new name takes a copy of the old section (empty when it is missing); the old one is erased.
  void moveSection(const std::string& oldName, const std::string& newName);

  // The whole store in its canonical written form.
  std::string toString() const;
  // Replaces the file as a whole: on any failure the old file stays untouched and false is returned.
  [[nodiscard]] bool save(const std::string& path) const;
  // The same for a file that holds a secret: only its owner may read it (mode 0600).
  [[nodiscard]] bool saveOwnerOnly(const std::string& path) const;
  void print() const;

  // A cursor over this store; the caller deletes it. Valid while the store and its position live.
  IniIterator* createNewIterator() const;

  // The file the store was read from, for messages about its content; empty for text given otherwise.
  const std::string& getOrigin() const { return origin; }
  void setOrigin(const std::string& path) { origin = path; }

 private:
  // Stores the pair the byte completes, if any.
  void feed(IniParser& parser, char c);
  void feedLastLineEnd(IniParser& parser);

  SectionMap sections;
  std::string origin;
};

#endif

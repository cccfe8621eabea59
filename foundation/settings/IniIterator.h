#ifndef VANTREL_INIITERATOR_H
#define VANTREL_INIITERATOR_H

#include <map>
#include <string>

// A cursor over the sections of a store and the keys of each. It refers into the store: erasing the
// section or key it stands on, or destroying the store, invalidates it.
//   while (it.isSectionAvail()) { ...; while (it.isValueAvail()) { ...; it.gotoNextValue(); }
//                                  it.gotoNextSection(); }
class IniIterator {
 public:
  using Section = std::map<std::string, std::string>;
  using SectionMap = std::map<std::string, Section>;

  // Stands on the first section and its first key; a null map is walked as an empty one.
  explicit IniIterator(const SectionMap* sections);

  bool isSectionAvail() const;
  void gotoNextSection();
  const std::string& getCurrentSection() const;

  bool isValueAvail() const;
  // Does nothing, and the getters give the empty text, once past the end.
  void gotoNextValue();
  const std::string& getCurrentKey() const;
  const std::string& getCurrentValue() const;

 private:
  void enterSection();

  const SectionMap* sections;
  SectionMap::const_iterator section;
  Section::const_iterator value;
};

#endif

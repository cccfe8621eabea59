/*
 * Keeps settings as a map of sections, each a map of keys to values. Reading feeds an IniParser
 * byte by byte; when a pair is complete its three texts are unescaped and stored, so the store
 * holds plain text. Writing goes through toString, which escapes it again and serves both save
 * methods and print. Lookups return references into the maps or to a fallback, and create nothing
 * when they miss.
 */
#include "IniFile.h"
#include "diagnostics.h"

#include "IniIterator.h"
#include "IniParser.h"
#include "atomicWrite.h"
#include "iniEscape.h"
#include "readFileBytes.h"

#include <cstring>

namespace {

// Getters return references, so a missing section needs an object that outlives the call.
const IniFile::Section& emptyMap() {
  static const IniFile::Section map;
  return map;
}

const std::string& empty() {
  static const std::string text;
  return text;
}

}  // namespace

IniFile::IniFile() = default;

IniFile::IniFile(const std::string& path) : origin(path) {
  // A read error (a folder, a vanished medium) simply ends the text.
  std::string bytes;
  readFileBytes(path, bytes);
  setFromString(bytes);
}

void IniFile::setFromString(const char* text) {
  if (!text) return;
  setFromString(text, std::strlen(text));
}

void IniFile::setFromString(const char* text, size_t length) {
  if (!text) return;
  // A fresh parser for each call means the text starts in the unnamed section, whatever an earlier
  // call ended in.
  IniParser parser;
  for (size_t i = 0; i < length; ++i) feed(parser, text[i]);
  feedLastLineEnd(parser);
}

void IniFile::setFromString(const std::string& text) { setFromString(text.data(), text.size()); }

void IniFile::feed(IniParser& parser, char c) {
  if (!parser.doStep(c)) return;
  // A repeated key takes the last value read. A section comes into being with its first pair, so a
  // header without pairs stores nothing.
  sections[unescapeIniStrings(parser.sectionText)][unescapeIniStrings(parser.keyText)] =
      unescapeIniStrings(parser.valueText);
}

// A last line without a line end still counts.
void IniFile::feedLastLineEnd(IniParser& parser) { feed(parser, '\n'); }

const std::string& IniFile::get(const std::string& section, const std::string& key) const {
  return get(section, key, empty());
}

const std::string& IniFile::get(const std::string& section, const std::string& key,
                                const std::string& defaultValue) const {
  const SectionMap::const_iterator it = sections.find(section);
  return it == sections.end() ? defaultValue : get(it, key, defaultValue);
}

const std::string& IniFile::get(SectionMap::const_iterator section, const std::string& key,
                                const std::string& defaultValue) {
  // The caller must pass a section that exists, not end(), as it is dereferenced at once; the
  // overload above tests this first.
  const Section::const_iterator it = section->second.find(key);
  return it == section->second.end() ? defaultValue : it->second;
}

bool IniFile::isAvailable(const std::string& section, const std::string& key) const {
  const SectionMap::const_iterator it = sections.find(section);
  return it != sections.end() && it->second.count(key) > 0;
}

bool IniFile::isSectionAvailable(const std::string& section) const { return sections.count(section) > 0; }

const IniFile::Section& IniFile::getSection(const std::string& section) const {
  const SectionMap::const_iterator it = sections.find(section);
  return it == sections.end() ? emptyMap() : it->second;
}

void IniFile::set(const std::string& section, const std::string& key, const std::string& value) {
  sections[section][key] = value;
}

void IniFile::setSection(const std::string& section, const Section& values) { sections[section] = values; }

void IniFile::removeValue(const std::string& section, const std::string& key) { sections[section].erase(key); }

void IniFile::removeSection(const std::string& section) { sections.erase(section); }

void IniFile::moveSection(const std::string& oldName, const std::string& newName) {
  // Copy-then-erase would lose a section moved onto itself.
  if (oldName == newName) return;
  // The lookup creates a missing old section, so an empty one is moved. What the new name held is
  // replaced, not merged.
  Section moved = std::move(sections[oldName]);
  sections.erase(oldName);
  sections[newName] = std::move(moved);
}

std::string IniFile::toString() const {
  std::string out;
  for (const SectionMap::value_type& section : sections) {
    // Pairs without a header must come first in the text; the empty name sorts before all others
    // in the map, which ensures it.
    if (!section.first.empty()) out += "[" + escapeIniStrings(section.first) + "]\n";
    for (const Section::value_type& pair : section.second)
      out += escapeIniStrings(pair.first) + " = " + escapeIniStrings(pair.second) + "\n";
    out += "\n";
  }
  return out;
}

bool IniFile::save(const std::string& path) const { return writeFileAtomically(path, toString()); }

bool IniFile::saveOwnerOnly(const std::string& path) const { return writeOwnerOnlyFileAtomically(path, toString()); }

void IniFile::print() const { diagText(toString()); }

IniIterator* IniFile::createNewIterator() const { return new IniIterator(&sections); }

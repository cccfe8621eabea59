/*
 * Walks the sections of a map and the key-value pairs of the current section. Entering a section
 * moves to its first pair. The getters and gotoNextValue do not check for the end, so ask
 * isSectionAvail or isValueAvail first. The map is not copied and must outlive the iterator.
 */
#include "IniIterator.h"

namespace {
const IniIterator::SectionMap noSections;
}

IniIterator::IniIterator(const SectionMap* sections) : sections(sections ? sections : &noSections) {
  section = this->sections->begin();
  enterSection();
}

bool IniIterator::isSectionAvail() const { return section != sections->end(); }

void IniIterator::gotoNextSection() {
  if (!isSectionAvail()) return;
  ++section;
  enterSection();
}

const std::string& IniIterator::getCurrentSection() const { return section->first; }

bool IniIterator::isValueAvail() const { return isSectionAvail() && value != section->second.end(); }

void IniIterator::gotoNextValue() { ++value; }

const std::string& IniIterator::getCurrentKey() const { return value->first; }

const std::string& IniIterator::getCurrentValue() const { return value->second; }

void IniIterator::enterSection() {
  if (isSectionAvail()) value = section->second.begin();
}

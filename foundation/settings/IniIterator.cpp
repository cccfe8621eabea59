/*
 * Walks a store on two levels, holding one map position for the section and one for the key, and
 * resets the key position whenever the section moves.
 */
#include "IniIterator.h"

namespace {
const IniIterator::SectionMap noSections;
const std::string noText;
}  // namespace

IniIterator::IniIterator(const SectionMap* sections) : sections(sections ? sections : &noSections) {
  // The plain name means the parameter, which may be null; the member already has the empty map in
  // its place.
  section = this->sections->begin();
  enterSection();
}

bool IniIterator::isSectionAvail() const { return section != sections->end(); }

void IniIterator::gotoNextSection() {
  if (!isSectionAvail()) return;
  ++section;
  enterSection();
}

const std::string& IniIterator::getCurrentSection() const { return isSectionAvail() ? section->first : noText; }

// The section is tested first: past the last one, the key position is stale and must not be
// compared.
bool IniIterator::isValueAvail() const { return isSectionAvail() && value != section->second.end(); }

// Past the end the cursor stays put: stepping a map's end would wrap round to its first key.
void IniIterator::gotoNextValue() {
  if (isValueAvail()) ++value;
}

const std::string& IniIterator::getCurrentKey() const { return isValueAvail() ? value->first : noText; }

const std::string& IniIterator::getCurrentValue() const { return isValueAvail() ? value->second : noText; }

void IniIterator::enterSection() {
  if (isSectionAvail()) value = section->second.begin();
}

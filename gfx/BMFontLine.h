#ifndef VANTREL_BMFONTLINE_H
#define VANTREL_BMFONTLINE_H

#include <irrMap.h>
#include <irrString.h>

// One line of a BMFont text file: its tag and its key/value pairs (a repeated key keeps the later value).
struct BMFontLine {
  irr::core::stringc tag;
  irr::core::map<irr::core::stringc, irr::core::stringc> values;

  // The value of a key; empty when the line lacks it.
  irr::core::stringc get(const irr::core::stringc& key) const {
    const auto* node = values.find(key);
    return node ? node->getValue() : irr::core::stringc();
  }
  bool has(const irr::core::stringc& key) const { return values.find(key) != nullptr; }
};

#endif

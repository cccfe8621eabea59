/*
 * Writes a help page tree as one short string by walking it depth first, so that tests can compare
 * a whole tree in one expectation.
 */
#ifndef VANTREL_TEST_HELPTREETEXT_H
#define VANTREL_TEST_HELPTREETEXT_H

#include "HelpElement.h"

#include <cstdio>
#include <string>

// A page tree in one line, for comparing whole trees: T(text) H[..] S(size,#rrggbb,centred)[..]
// F(name,hspace,vspace) L(target)[..] R[..,..] C[..,..]; "none" for no tree.
inline std::string treeText(const HelpElement* element) {
  if (!element) return "none";
  std::string children;
  // No element gives an empty text, so an empty string here means the first child, which gets no
  // comma before it.
  for (const auto& child : element->getChildren()) children += (children.empty() ? "" : ",") + treeText(child.get());
  // Holds only formatted numbers; names and texts of any length are joined as strings outside it.
  char text[64];
  switch (element->getKind()) {
    case HelpElement::TEXT: return "T(" + element->getText() + ")";
    case HelpElement::HEAD: return "H[" + children + "]";
    case HelpElement::STYLE:
      // The mask drops everything above the low 24 bits, so an alpha value does not show up in the
      // comparison.
      std::snprintf(text, sizeof text, "S(%d,#%06x,%d)", element->getSize(),
                    static_cast<unsigned>(element->getColour() & 0xFFFFFFu), element->isCentered() ? 1 : 0);
      return text + ("[" + children + "]");
    case HelpElement::FIGURE:
      std::snprintf(text, sizeof text, ",%g,%g)", element->getHSpace(), element->getVSpace());
      return "F(" + element->getText() + text;
    case HelpElement::LINK: return "L(" + element->getText() + ")[" + children + "]";
    case HelpElement::DIVIDE: return (element->isRows() ? "R[" : "C[") + children + "]";
  }
  return "?";
}

#endif

/*
 * Builds the chain of element names by following the parent pointers outwards, as a string for
 * callers or as a diagnostics line.
 */
#include "XMLTag.h"

#include "diagnostics.h"

XMLTag::XMLTag(XMLTag* parentTag) : parent(parentTag) {}

std::string XMLTag::getInheritance() const {
  std::string chain = name;
  for (const XMLTag* tag = parent; tag; tag = tag->parent) chain += "->" + tag->name;
  return chain;
}

void XMLTag::printInheritance() const {
  std::string line;
  for (const XMLTag* tag = this; tag; tag = tag->parent) line += tag->name + (tag->parent ? "->" : "\n");
  diagText(line);
}

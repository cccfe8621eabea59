#ifndef VANTREL_XMLTAG_H
#define VANTREL_XMLTAG_H

#include <map>
#include <sstream>
#include <string>

// One open element of an XMLParser: its name, its attributes and the text written directly inside
// it (the text of child elements goes to the children).
class XMLTag {
 public:
  explicit XMLTag(XMLTag* parent);

  // The names from this element out to the outermost one, joined by "->".
  std::string getInheritance() const;
  // The same chain through the diagnostics, each name followed by "->", the last by a line feed.
  void printInheritance() const;

  XMLTag* parent;
  std::string name;
  // A repeated name keeps the last value.
  std::map<std::string, std::string> attributes;
  std::stringstream text;
};

#endif

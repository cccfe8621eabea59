#ifndef VANTREL_INIPARSER_H
#define VANTREL_INIPARSER_H

#include <cstdint>
#include <string>

// Reads ini text one byte at a time. doStep returns true exactly when a key/value pair has just
// been completed; the owner then takes sectionText, keyText and valueText (still escaped).
class IniParser {
 public:
  IniParser();

  bool doStep(char c);

  int32_t parseState;
  std::string sectionText;
  std::string keyText;
  std::string valueText;

 private:
  bool stepLineStart(char c);
  bool stepSectionName(char c);
  bool stepKey(char c);
  bool stepAfterEquals(char c);
  bool stepValue(char c);
};

#endif

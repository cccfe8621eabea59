#ifndef VANTREL_AMETARTAFBASE_H
#define VANTREL_AMETARTAFBASE_H

#include "IChartElementReport.h"
#include "ReportLines.h"

#include <string>

class IRPCValue;

// What METARs and TAFs share: the received text as lines of tokens and nothing else. Every reading
// (translations, sky summary) reads the tokens again through GroupReader.
class AMetarTafBase : public IChartElementReport {
 public:
  // Blanks, "=", tabs, "_" and ";" are stripped from both ends of every token; emptied tokens and
  // empty lines keep their places.
  explicit AMetarTafBase(const ReportLines& lines);
  // The JSON form of createRPCValue; anything else (not an object, no "token" array, items that
  // are not strings) gives a report without the unreadable parts.
  explicit AMetarTafBase(const IRPCValue* value);

  IRPCValue* createRPCValue() const override;
  // The first token of the first line that is none of METAR, SPECI, TAF, TAF.AMD, AMD and COR.
  std::string getIdentifier() const override;
  std::string calcHTITranslation(bool raw) const override;
  std::string calcAMLTranslation(const std::string& attributes, bool raw) const override;

  // The station sent NIL in place of the report: there is no weather in it to read or draw.
  bool sentNoReport() const;
  // The tokens of each line joined by one blank, the lines by one line feed.
  std::string tokenToString() const;
  const ReportLines& getTokens() const { return tokens; }

 protected:
  ReportLines tokens;

 private:
  void clean();
};

#endif

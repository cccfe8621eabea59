#ifndef VANTREL_WINDSREPORT_H
#define VANTREL_WINDSREPORT_H

#include "IChartElementReport.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>

class IRPCValue;

// Winds and temperatures aloft of one airport, decoded once from the tokens of a text product:
// "WINDS", station, issue time (121150Z), "FT", N altitudes, then N groups in the forecast form
// (2714, 2725+04, 731960, 9900): the k-th group belongs to the k-th altitude.
class WindsReport : public IChartElementReport {
 public:
  struct WindVector {
    static constexpr int16_t noWind = -1000;
    static constexpr int8_t noTemperature = -125;

    int16_t direction = 0;
    int8_t temperature = 0;
    uint8_t speed = 0;
  };

  WindsReport(const std::string& identifier, const std::list<std::string>& tokens);
  // The form createRPCValue writes; a value without the string "identifier" and the array
  // "tokenList" gives an invalid report.
  explicit WindsReport(const IRPCValue* value);

  IRPCValue* createRPCValue() const override;
  std::string getIdentifier() const override { return identifier; }
  // Both translations are empty for an invalid report.
  std::string calcHTITranslation(bool raw) const override;
  std::string calcAMLTranslation(const std::string& attributes, bool raw) const override;
  Type getType() const override { return WINDS; }
  IChartElementReport* newCopy() const override { return new WindsReport(*this); }

  bool isValid() const { return valid; }
  const std::map<int, WindVector>& getWinds() const { return winds; }
  // The received text, three lines when valid: heading, altitudes, groups.
  const std::string& getText() const { return text; }

 private:
  void initFromTokenList();
  bool decode(std::string& buffer);
  bool decodeGroup(int altitude, const std::string& group);
  // The decoded lines, each given its opening and closing text.
  std::string decodedLines(const std::string& open, const std::string& close) const;

  std::map<int, WindVector> winds;
  int issueDay = 0;
  int issueHour = 0;
  int issueMinute = 0;
  std::string text;
  bool valid = false;
  std::string identifier;
  std::list<std::string> tokenList;
};

#endif

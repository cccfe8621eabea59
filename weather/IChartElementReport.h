#ifndef VANTREL_ICHARTELEMENTREPORT_H
#define VANTREL_ICHARTELEMENTREPORT_H

#include <string>

class IRPCValue;

// A weather report of one airport: a METAR, a TAF or a winds-aloft report. Reports never change
// after they are built; whoever keeps one beyond the cache keeps its own copy (newCopy).
class IChartElementReport {
 public:
  // The report's slot in the per-airport cache.
  enum Type { METAR = 0, TAF = 1, WINDS = 2 };
  static constexpr int typeCount = 3;

  virtual ~IChartElementReport() = default;
  // The report's JSON form; the caller owns it.
  virtual IRPCValue* createRPCValue() const = 0;
  // The station identifier written in the report.
  virtual std::string getIdentifier() const = 0;
  virtual bool isTranslatable() const { return true; }
  // Help-page markup: the received text (raw) or the text with its groups decoded.
  virtual std::string calcHTITranslation(bool raw) const = 0;
  // Markup of the weather pages; attributes go into the opening tag of each line's text.
  virtual std::string calcAMLTranslation(const std::string& attributes, bool raw) const = 0;
  virtual Type getType() const = 0;
  // An independent deep copy; the caller owns it.
  virtual IChartElementReport* newCopy() const = 0;
};

#endif

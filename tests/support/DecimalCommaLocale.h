#ifndef VANTREL_TEST_DECIMALCOMMALOCALE_H
#define VANTREL_TEST_DECIMALCOMMALOCALE_H

#include <locale>
#include <string>

// Switches the whole process to number notation with a decimal comma and a full stop between groups
// of three digits, as a German user's program runs, and back when it is destroyed.
// The C++ side (the global std::locale, which every stream starts with) is always switched, by
// facets of its own. The C side (setlocale: printf, strtod) needs such a locale on the system; when
// none is there, cSwitched() is false and the C locale stays as it was.
class DecimalCommaLocale {
 public:
  DecimalCommaLocale();
  ~DecimalCommaLocale();
  DecimalCommaLocale(const DecimalCommaLocale&) = delete;
  DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

  bool cSwitched() const { return !cLocaleName.empty(); }
  // Why cSwitched() is false, for a skip message.
  static const char* cMissingReason();

 private:
  std::locale previousGlobal;
  std::string previousC;
  std::string cLocaleName;
};

#endif

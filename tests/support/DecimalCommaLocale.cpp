/*
 * Builds a C++ locale from its own number facets and searches the system for a matching C locale.
 * The constructor saves both old settings while switching, and the destructor puts them back.
 */
#include "DecimalCommaLocale.h"

#include <clocale>
#include <cstring>

namespace {

template <typename Char>
class CommaNumpunct : public std::numpunct<Char> {
 protected:
  Char do_decimal_point() const override { return Char(','); }
  Char do_thousands_sep() const override { return Char('.'); }
  // The character with value 3, not the digit; the last group size repeats, so 1234567.5 prints as
  // 1.234.567,5.
  std::string do_grouping() const override { return "\3"; }
};

std::locale commaLocale() {
  const std::locale narrow(std::locale::classic(), new CommaNumpunct<char>);
  return std::locale(narrow, new CommaNumpunct<wchar_t>);
}

// The first locale of the system whose C numbers use a decimal comma; sets it.
std::string setCommaCLocale() {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "nl_NL.UTF-8", "es_ES.UTF-8"}) {
    if (!std::setlocale(LC_ALL, name)) continue;
    if (std::strcmp(std::localeconv()->decimal_point, ",") == 0) return name;
  }
  return std::string();
}

}  // namespace

DecimalCommaLocale::DecimalCommaLocale()
    : previousGlobal(std::locale::global(commaLocale())), previousC(std::setlocale(LC_ALL, nullptr)) {
  cLocaleName = setCommaCLocale();
  // The search may have left a locale set that has no decimal comma.
  if (cLocaleName.empty()) std::setlocale(LC_ALL, previousC.c_str());
}

DecimalCommaLocale::~DecimalCommaLocale() {
  // Installing a named C++ locale also sets the C locale, so previousC has to be restored last.
  std::locale::global(previousGlobal);
  std::setlocale(LC_ALL, previousC.c_str());
}

const char* DecimalCommaLocale::cMissingReason() {
  return "no C locale with a decimal comma on this system (Debian: localedef -i de_DE -f UTF-8 de_DE.UTF-8)";
}

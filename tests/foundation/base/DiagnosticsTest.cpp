#include "diagnostics.h"

#include "DecimalCommaLocale.h"
#include "DiagnosticsCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string printed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

}  // namespace

// Messages end up in the program's log, which has one number notation whatever the user's locale.
TEST(Diagnostics, NumbersKeepTheClassicNotationUnderADecimalComma) {
  const DecimalCommaLocale comma;
  if (!comma.cSwitched()) GTEST_SKIP() << DecimalCommaLocale::cMissingReason();
  ASSERT_EQ(printed(2.5), "2,5");
  DiagnosticsCapture captured;
  // The locale's other parts stay: a wide text still becomes UTF-8.
  diag("%.1f %g %d %ls\n", 2.5, 1234.5, 1234567, L"Z\u00FCrich");
  EXPECT_EQ(captured.take(), "2.5 1234.5 1234567 Z\xC3\xBCrich\n");
  EXPECT_EQ(printed(2.5), "2,5");
}

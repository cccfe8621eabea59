#include "diagnostics.h"

#include "DecimalCommaLocale.h"
#include "DiagnosticsCapture.h"
#include "StreamRedirect.h"
#include "TempDir.h"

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

// A refused command line is answered on standard error while no log exists; once one does, the log
// takes it like any other message.
TEST(Diagnostics, ErrorsGoToStandardErrorUntilASinkTakesThem) {
  TempDir tmp;
  const std::string errors = tmp.file("stderr.txt");
  const std::string output = tmp.file("stdout.txt");
  {
    const StreamRedirect toErrors(stderr, errors);
    const StreamRedirect toOutput(stdout, output);
    diagError("Usage: %s\n", "vantrel");
    diag("an ordinary message\n");
  }
  EXPECT_EQ(TempDir::read(errors), "Usage: vantrel\n");
  EXPECT_EQ(TempDir::read(output), "an ordinary message\n");

  DiagnosticsCapture captured;
  {
    const StreamRedirect toErrors(stderr, errors);
    diagError("refused %d\n", 2);
  }
  EXPECT_EQ(captured.take(), "refused 2\n");
  EXPECT_EQ(TempDir::read(errors), "");
}

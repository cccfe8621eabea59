/*
 * Checks the text sent as user feedback and the one-shot adapter that passes a procedure's answer
 * to a callback.
 */
#include "IRPC.h"
#include "IRPCValue.h"
#include "ProcedureCallAdapter.h"
#include "clientStatistics.h"

#include <gtest/gtest.h>

TEST(FeedbackText, AccountAndTextWithSeparatorsReplaced) {
  // A colon becomes two blanks and a semicolon becomes a comma, so "a:b;c" turns into "a", two
  // blanks, "b,c".
  EXPECT_EQ(feedbackText("pilot-7", "a:b;c"), "Account\npilot-7\nFeedback\na  b,c");
  EXPECT_EQ(feedbackText("", "x"), "Account\n\nFeedback\nx");
  // Colons first, so the blanks they become are not touched again.
  EXPECT_EQ(feedbackText("", "::;;:"), "Account\n\nFeedback\n    ,,  ");
}

TEST(ProcedureCallAdapter, DeliversOneAnswerAndGoes) {
  std::vector<unsigned int> results;
  // The callback owns the value and must delete it. The adapter is never deleted in this test,
  // because it disposes of itself once a result or an error has been delivered.
  auto* adapter = new ProcedureCallAdapter([&results](IRPCValue* value, unsigned int userValue) {
    results.push_back(userValue);
    delete value;
  });
  adapter->OnProcedureResult(new NULLValue(), 9);
  EXPECT_EQ(results, std::vector<unsigned int>{9});
  // The default error function deletes the data; the sanitizer notices a leak otherwise.
  auto* dropping = new ProcedureCallAdapter([](IRPCValue* value, unsigned int) { delete value; });
  dropping->OnProcedureError(-1, "failed", new StringValue("data"), 9);
  int errors = 0;
  auto* reporting = new ProcedureCallAdapter([](IRPCValue* value, unsigned int) { delete value; },
                                             [&errors](int code, const std::string&, IRPCValue* data, unsigned int) {
                                               errors += code;
                                               delete data;
                                             });
  // Error data may be null; deleting a null pointer does nothing, so the handler needs no check.
  reporting->OnProcedureError(3, "failed", nullptr, 1);
  EXPECT_EQ(errors, 3);
}

#include "Context.h"
#include "DiagnosticsCapture.h"
#include "launchProgram.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

class ContextURLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context.launcher = [this](const std::vector<std::string>& arguments) {
      launches.push_back(arguments);
      return result;
    };
  }
  Context context{nullptr};
  std::vector<std::vector<std::string>> launches;
  int result = 0;
};

TEST_F(ContextURLTest, WebAddressesReachTheOpenerAsOneArgument) {
  DiagnosticsCapture diagnostics;
  const std::string hostile = "https://example.org/?q=\"; touch x; echo \"$(id)`id` &";
  context.gotoURL(hostile);
  context.gotoURL("http://example.org/a b");
  const std::vector<std::vector<std::string>> expected = {{"xdg-open", hostile}, {"xdg-open", "http://example.org/a b"}};
  EXPECT_EQ(launches, expected);
  EXPECT_EQ(diagnostics.take(), "system result: 0\nsystem result: 0\n");
}

TEST_F(ContextURLTest, OtherAddressesAreRefused) {
  DiagnosticsCapture diagnostics;
  for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "-h", "media/amlDoc/welcome.aml",
                              "http://a\nb", "https://a\x7f", "HTTP://upper.case", ""}) {
    context.gotoURL(address);
    EXPECT_NE(diagnostics.take().find("not a web address"), std::string::npos) << address;
  }
  EXPECT_TRUE(launches.empty());
}

TEST_F(ContextURLTest, AFailedStartIsReported) {
  DiagnosticsCapture diagnostics;
  result = ENOENT;
  context.gotoURL("http://example.org");
  EXPECT_EQ(diagnostics.take(), "system result: " + std::to_string(ENOENT) + "\n");
}

// The real starter on harmless programs: what the opener gets is an argument vector, nothing else.
TEST(LaunchProgram, StartsProgramsWithoutAShell) {
  EXPECT_EQ(launchProgram({"true", "; false"}), 0);
  EXPECT_EQ(launchProgram({"/nonexistent/program"}), ENOENT);
  EXPECT_EQ(launchProgram({"true && touch x"}), ENOENT);
  EXPECT_EQ(launchProgram({}), EINVAL);
}

}  // namespace

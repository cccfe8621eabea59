#include "Context.h"
#include "DiagnosticsCapture.h"
#include "IUserNotice.h"
#include "launchProgram.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class RecordedNotices : public IUserNotice {
 public:
  void showMessageBox(const std::wstring& text) override { boxes.push_back(text); }
  void showState(const std::wstring&) override {}
  std::vector<std::wstring> boxes;
};

class ContextURLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context.notice = &notices;
    context.launcher = [this](const std::vector<std::string>& arguments) {
      launches.push_back(arguments);
      return outcome;
    };
  }
  RecordedNotices notices;
  Context context{nullptr};
  std::vector<std::vector<std::string>> launches;
  LaunchOutcome outcome;
};

TEST_F(ContextURLTest, WebAddressesReachTheOpenerAsOneArgument) {
  DiagnosticsCapture diagnostics;
  const std::string hostile = "https://example.org/?q=\"; touch x; echo \"$(id)`id` &";
  context.gotoURL(hostile);
  context.gotoURL("http://example.org/a b");
  const std::vector<std::vector<std::string>> expected = {{"xdg-open", hostile}, {"xdg-open", "http://example.org/a b"}};
  EXPECT_EQ(launches, expected);
  EXPECT_EQ(diagnostics.take(), "gotoURL: xdg-open opens " + hostile + "\ngotoURL: xdg-open opens http://example.org/a b\n");
  EXPECT_TRUE(notices.boxes.empty());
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

// An opener that cannot be started, or that ends with a failure within its wait, opened nothing:
// the pilot reads the address. One that succeeded or still runs opened the page.
TEST_F(ContextURLTest, WhenNoBrowserOpensThePilotIsToldTheAddress) {
  struct Case {
    LaunchOutcome outcome;
    bool told;
    std::string logged;
  };
  const std::string address = "https://www.example.org/faq?a=1&b=\xc3\xa4";
  const Case cases[] = {
      {{ENOENT, false, 0}, true, "gotoURL: xdg-open could not be started (No such file or directory): " + address},
      {{0, true, 3}, true, "gotoURL: xdg-open ended with exit code 3: " + address},
      {{0, true, 128 + SIGSEGV}, true, "gotoURL: xdg-open ended with exit code 139: " + address},
      {{0, true, 0}, false, "gotoURL: xdg-open opens " + address},
      {{0, false, 0}, false, "gotoURL: xdg-open opens " + address},
  };
  for (const Case& test : cases) {
    DiagnosticsCapture diagnostics;
    notices.boxes.clear();
    outcome = test.outcome;
    context.gotoURL(address);
    EXPECT_EQ(diagnostics.take(), test.logged + "\n");
    const std::vector<std::wstring> expected = {L"No web browser could be opened.\nThe page's address is:\n"
                                                L"https://www.example.org/faq?a=1&b=\u00e4"};
    EXPECT_EQ(notices.boxes, test.told ? expected : std::vector<std::wstring>()) << test.logged;
  }
}

TEST_F(ContextURLTest, WithoutANoticeAFailureIsOnlyLogged) {
  DiagnosticsCapture diagnostics;
  context.notice = nullptr;
  outcome.startError = ENOENT;
  context.gotoURL("http://example.org");
  EXPECT_NE(diagnostics.take().find("could not be started"), std::string::npos);
}

// The real starter on harmless programs: what the opener gets is an argument vector, nothing else.
TEST(LaunchProgram, StartsProgramsWithoutAShell) {
  EXPECT_EQ(launchProgram({"true", "; false"}), 0);
  EXPECT_EQ(launchProgram({"/nonexistent/program"}), ENOENT);
  EXPECT_EQ(launchProgram({"true && touch x"}), ENOENT);
  EXPECT_EQ(launchProgram({}), EINVAL);
}

// A program that ends within the wait tells how (the wait ends with it, long as it was), one that
// cannot start tells why, and one still running when the wait is over counts as started.
TEST(LaunchProgram, WithinAWaitAFailureShowsAndARunningProgramCountsAsStarted) {
  constexpr unsigned untilItEnds = 600000;
  struct Case {
    std::vector<std::string> arguments;
    unsigned waitMs;
    int startError;
    bool ended;
    int exitCode;
  };
  const Case cases[] = {
      {{"sh", "-c", "exit 3"}, untilItEnds, 0, true, 3},
      {{"true"}, untilItEnds, 0, true, 0},
      {{"sh", "-c", "kill -TERM $$"}, untilItEnds, 0, true, 128 + SIGTERM},
      {{"/nonexistent/program"}, untilItEnds, ENOENT, false, 0},
      {{"true && false"}, untilItEnds, ENOENT, false, 0},
  };
  for (const Case& test : cases) {
    const LaunchOutcome outcome = launchProgramWithin(test.arguments, test.waitMs);
    EXPECT_EQ(outcome.startError, test.startError) << test.arguments[0];
    EXPECT_EQ(outcome.ended, test.ended) << test.arguments.back();
    EXPECT_EQ(outcome.exitCode, test.exitCode) << test.arguments.back();
    EXPECT_EQ(outcome.failed(), test.startError != 0 || test.exitCode != 0) << test.arguments.back();
  }
  // A program that waits for a line the test sends once the wait is over.
  int line[2];
  ASSERT_EQ(pipe(line), 0);
  const LaunchOutcome running = launchProgramWithin({"sh", "-c", "read answer <&" + std::to_string(line[0])}, 20);
  EXPECT_EQ(running.startError, 0);
  EXPECT_FALSE(running.ended);
  EXPECT_FALSE(running.failed());
  EXPECT_EQ(write(line[1], "\n", 1), 1);
  close(line[0]);
  close(line[1]);
}

}  // namespace

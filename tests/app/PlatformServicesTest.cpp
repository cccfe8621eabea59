/*
 * Checks how web maps, settings programs and downloaded updates are opened, without starting a
 * real program for them. Map requests go through the context's launcher, which the fixture
 * replaces with one that notes its arguments; settings and update requests go through the runner
 * handed to the constructor. The recorded argument lists are compared afterwards. The last test
 * differs: it runs real processes to check exit statuses and literal arguments.
 */
#include "CMBox.h"
#include "DiagnosticsCapture.h"
#include "HWInputHarness.h"
#include "ICommandRunner.h"
#include "PlatformServices.h"
#include "ProcessCommandRunner.h"

#include <IGUIStaticText.h>

#include <filesystem>

using namespace irr;

namespace {

// Keeps every command instead of running it; answers with the statuses given, then 0.
class RecordingRunner : public ICommandRunner {
 public:
  int run(const std::vector<std::string>& arguments) override {
    commands.push_back(arguments);
    if (statuses.empty()) return 0;
    const int status = statuses.front();
    statuses.erase(statuses.begin());
    return status;
  }
  std::vector<std::vector<std::string>> commands;
  std::vector<int> statuses;
};

using Commands = std::vector<std::vector<std::string>>;

class PlatformServicesTest : public GUITest {
 protected:
  void SetUp() override {
    GUITest::SetUp();
    // Set after the base SetUp, since the context must exist by then. The default LaunchOutcome is
    // the answer to every launch.
    context->launcher = [this](const std::vector<std::string>& arguments) {
      started.push_back(arguments);
      return LaunchOutcome{};
    };
  }

  DiagnosticsCapture output;
  RecordingRunner runner;
  Commands started;
};

}  // namespace

TEST_F(PlatformServicesTest, WebMapOpensAtTheLatitudeAndLongitude) {
  PlatformServices services(context.get(), &runner);
  // ChartPosition takes the longitude first, while the URL puts the latitude first, so 8.5 and
  // 47.25 swap places.
  services.gotoLocationApp(ChartPosition{8.5, 47.25});
  ASSERT_EQ(started.size(), 1u);
  ASSERT_EQ(started[0].size(), 2u);
  EXPECT_EQ(started[0][0], "xdg-open");
  const std::string& url = started[0][1];
  EXPECT_EQ(url.rfind("http://", 0), 0u);
  EXPECT_EQ(url.substr(url.find("/maps/place/")), "/maps/place/47.25,8.5/@47.25,8.5,14z");
  EXPECT_TRUE(runner.commands.empty());
}

TEST_F(PlatformServicesTest, WebMapWritesSixSignificantDigits) {
  const struct {
    ChartPosition position;
    const char* path;
  } cases[] = {{{8.5, 47.123456}, "/maps/place/47.1235,8.5/@47.1235,8.5,14z"},
               {{-122.419416, -33.8688}, "/maps/place/-33.8688,-122.419/@-33.8688,-122.419,14z"},
               {{0.0, 0.0}, "/maps/place/0,0/@0,0,14z"}};
  for (const auto& c : cases) {
    const std::string url = PlatformServices::webMapURL(c.position);
    EXPECT_EQ(url.substr(url.find("/maps/place/")), c.path);
  }
}

TEST_F(PlatformServicesTest, SettingsProgramsAreTriedUntilOneSucceeds) {
  PlatformServices services(context.get(), &runner);
  // The first program gets 127 and the second 0, so the search must stop after two.
  runner.statuses = {127, 0};
  services.openSystemSettings();
  EXPECT_EQ(runner.commands, (Commands{{"xfce4-settings-manager"}, {"gnome-control-center"}}));
  runner.commands.clear();
  // Any nonzero status moves on to the next program. A fifth attempt would still be recorded, so
  // the comparison also proves that the list ends after four.
  runner.statuses = {1, 127, 2, 127};
  services.openSystemSettings();
  EXPECT_EQ(runner.commands, (Commands{{"xfce4-settings-manager"}, {"gnome-control-center"}, {"mate-control-center"},
                                       {"unity-control-center"}}));
}

TEST_F(PlatformServicesTest, UpdateIsShownAndOpenedAsOneArgument) {
  PlatformServices services(context.get(), &runner);
  EXPECT_TRUE(services.hasAppUpdateInstallPermission());
  EXPECT_EQ(services.getDownloadPath(), "/tmp/");
  // Spaces, quotes, a command substitution and a semicolon would split or change the path if a
  // shell ever read it.
  const std::string path = "/tmp/update \"$(reboot)\"; rm -rf ~.deb";
  services.installAppUpdate(path);
  EXPECT_EQ(runner.commands, (Commands{{"xdg-open", path}}));
  CMBox* box = nullptr;
  for (gui::IGUIElement* child : root->getChildren()) {
    if (auto* candidate = dynamic_cast<CMBox*>(child)) box = candidate;
  }
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(std::wstring(box->getTextElement()->getText()),
            L"Update has been downloaded to:\n/tmp/update \"$(reboot)\"; rm -rf ~.deb");
  EXPECT_EQ(box->getNegativeButton(), nullptr);
}

TEST(ProcessCommandRunner, ReportsExitStatusAndPassesArgumentsLiterally) {
  TempDir tmp;
  ProcessCommandRunner runner;
  EXPECT_EQ(runner.run({"true"}), 0);
  EXPECT_EQ(runner.run({"false"}), 1);
  // A program that cannot be found gives 127, as in a shell; an empty argument list gives the
  // same.
  EXPECT_EQ(runner.run({"vantrel-no-such-program-here"}), 127);
  EXPECT_EQ(runner.run({}), 127);
  // Shell syntax in an argument stays text: the file gets exactly this name.
  const std::string name = tmp.file("a \"b\"; $(touch x) `y` *");
  EXPECT_EQ(runner.run({"touch", name}), 0);
  EXPECT_TRUE(std::filesystem::exists(name));
  EXPECT_FALSE(std::filesystem::exists(tmp.file("x")));
}

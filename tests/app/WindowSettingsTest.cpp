#include "DiagnosticsCapture.h"
#include "IniFile.h"
#include "IrrCompat.h"
#include "WindowSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using irr::core::dimension2du;

namespace {

std::string joined(const std::vector<const char*>& args) {
  std::string text;
  for (const char* arg : args) text += std::string(text.empty() ? "" : " ") + "'" + arg + "'";
  return text;
}

}  // namespace

TEST(WindowSettings, CommandLineGivesTheWindowOrIsRefused) {
  struct Case {
    std::vector<const char*> args;
    CommandLine outcome;
    dimension2du size;
    bool fullscreen;
  };
  const CommandLine run = CommandLine::Run;
  const CommandLine refused = CommandLine::Refused;
  const Case cases[] = {
      {{"vantrel", "800", "480"}, run, {800, 480}, false},
      {{"vantrel", "800", "480", "0"}, run, {800, 480}, false},
      {{"vantrel", "800", "480", "1"}, run, {800, 480}, true},
      {{"vantrel", "1", "1"}, run, {1, 1}, false},
      {{"vantrel", "16384", "16384"}, run, {16384, 16384}, false},
      {{"vantrel", "-h"}, CommandLine::Help, {}, false},
      {{"vantrel", "--help"}, CommandLine::Help, {}, false},
      // Wrong counts and unknown options.
      {{"vantrel", "800"}, refused, {}, false},
      {{"vantrel", "800", "480", "1", "2"}, refused, {}, false},
      {{"vantrel", "--bogus"}, refused, {}, false},
      {{"vantrel", "--help", "480"}, refused, {}, false},
      // Sizes that are not a whole number from 1 to the largest side.
      {{"vantrel", "-1", "-1"}, refused, {}, false},
      {{"vantrel", "0", "0"}, refused, {}, false},
      {{"vantrel", "800", "0"}, refused, {}, false},
      {{"vantrel", "abc", "def"}, refused, {}, false},
      {{"vantrel", "wide", "480"}, refused, {}, false},
      {{"vantrel", "99999", "99999"}, refused, {}, false},
      {{"vantrel", "16385", "480"}, refused, {}, false},
      {{"vantrel", "4294968096", "480"}, refused, {}, false},
      {{"vantrel", "800x", "480"}, refused, {}, false},
      {{"vantrel", "800", "480.5"}, refused, {}, false},
      {{"vantrel", " 800", "480"}, refused, {}, false},
      {{"vantrel", "+800", "480"}, refused, {}, false},
      {{"vantrel", "", "480"}, refused, {}, false},
      // Full-screen flags other than 0 and 1.
      {{"vantrel", "800", "480", "x"}, refused, {}, false},
      {{"vantrel", "800", "480", "2"}, refused, {}, false},
      {{"vantrel", "800", "480", "10"}, refused, {}, false},
      {{"vantrel", "800", "480", ""}, refused, {}, false},
  };
  for (const Case& c : cases) {
    WindowSettings settings;
    EXPECT_EQ(readCommandLine(static_cast<int>(c.args.size()), c.args.data(), settings), c.outcome) << joined(c.args);
    if (c.outcome != run) continue;
    EXPECT_FALSE(settings.fromDesktop);
    EXPECT_EQ(settings.size, c.size) << joined(c.args);
    EXPECT_EQ(settings.fullscreen, c.fullscreen) << joined(c.args);
    EXPECT_TRUE(settings.mipmaps);
    EXPECT_EQ(settings.driver, irrcompat::EDT_OGLES2);
  }
  WindowSettings settings;
  const char* alone[] = {"vantrel"};
  EXPECT_EQ(readCommandLine(1, alone, settings), run);
  EXPECT_TRUE(settings.fromDesktop);
}

TEST(WindowSettings, UsageNamesTheDesktopSettingsAndWhereTheDataAre) {
  const std::string usage = usageText("/opt/v/vantrel", "/opt/v/");
  EXPECT_EQ(usage.rfind("Usage: /opt/v/vantrel without parameters or /opt/v/vantrel <resolution width> "
                        "<resolution height> [<fullscreen 0|1 (optional)>]\n",
                        0),
            0u)
      << usage;
  for (const char* named : {"/opt/v/desktopConfig.ini", "fullscreen = yes", "mipmaps = no", "driver = gl", "width",
                            "/opt/v/data/", "/opt/v/data/data.ini", ".Vantrel/", "16384"}) {
    EXPECT_NE(usage.find(named), std::string::npos) << named;
  }
  EXPECT_EQ(usage.back(), '\n');
}

TEST(WindowSettings, DesktopConfigKeysTakeOnlyTheirExactWords) {
  WindowSettings settings;
  readDesktopConfig(IniFile(), settings);
  EXPECT_FALSE(settings.fullscreen);
  EXPECT_TRUE(settings.mipmaps);
  EXPECT_EQ(settings.driver, irrcompat::EDT_OGLES2);
  EXPECT_EQ(settings.fallbackSize, dimension2du(1280, 720));

  IniFile config;
  config.setFromString("fullscreen=yes\nmipmaps=no\ndriver=gl\nwidth=1024\nheight=600\n");
  readDesktopConfig(config, settings);
  EXPECT_TRUE(settings.fullscreen);
  EXPECT_FALSE(settings.mipmaps);
  EXPECT_EQ(settings.driver, irr::video::EDT_OPENGL);
  EXPECT_EQ(settings.fallbackSize, dimension2du(1024, 600));

  config.setFromString("fullscreen=Yes\nmipmaps=0\ndriver=GL\n");
  readDesktopConfig(config, settings);
  EXPECT_FALSE(settings.fullscreen);
  EXPECT_TRUE(settings.mipmaps);
  EXPECT_EQ(settings.driver, irrcompat::EDT_OGLES2);
}

TEST(WindowSettings, AFallbackSizeOutOfRangeIsReportedAndIgnored) {
  for (const char* keys : {"width=0\nheight=600\n", "width=1024\n", "width=wide\nheight=600\n", "width=99999\nheight=1\n"}) {
    WindowSettings settings;
    IniFile config;
    config.setFromString(keys);
    DiagnosticsCapture messages;
    readDesktopConfig(config, settings);
    EXPECT_EQ(settings.fallbackSize, dimension2du(1280, 720)) << keys;
    EXPECT_NE(messages.take().find("desktopConfig.ini: width and height"), std::string::npos) << keys;
  }
}

TEST(WindowSettings, AWindowIsTheLargest16To9AreaOfNinetyPercentOfTheDesktop) {
  EXPECT_EQ(windowSizeForDesktop({1920, 1080}, false), dimension2du(1728, 972));
  EXPECT_EQ(windowSizeForDesktop({1280, 1024}, false), dimension2du(1152, 648));
  EXPECT_EQ(windowSizeForDesktop({1280, 1024}, true), dimension2du(1280, 1024));
}

// Under a virtual X server the engine cannot tell the desktop (it has no VidMode), and a window of
// 0 x 0 is an X error: the X server's own screen size is asked next, the fallback size last.
TEST(WindowSettings, WithoutArgumentsTheFirstSourceThatKnowsTheDesktopSizesTheWindow) {
  struct Case {
    dimension2du engine;
    dimension2du xServer;
    bool fullscreen;
    dimension2du window;
  };
  const Case cases[] = {
      {{1920, 1080}, {1280, 1024}, false, {1728, 972}},
      {{0, 0}, {1920, 1080}, false, {1728, 972}},
      {{0, 0}, {1280, 1024}, true, {1280, 1024}},
      {{1920, 0}, {1280, 1024}, false, {1152, 648}},
      {{0, 0}, {0, 0}, false, {1024, 600}},
      {{0, 0}, {0, 0}, true, {1024, 600}},
  };
  for (const Case& c : cases) {
    WindowSettings settings;
    settings.fullscreen = c.fullscreen;
    settings.fallbackSize = dimension2du(1024, 600);
    int xAsked = 0;
    const dimension2du window = windowSizeWithoutArguments(
        settings, {[&] { return c.engine; }, [&] {
                     ++xAsked;
                     return c.xServer;
                   }});
    EXPECT_EQ(window, c.window) << c.engine.Width << "x" << c.engine.Height << " " << c.xServer.Width;
    EXPECT_EQ(xAsked, c.engine.Width > 0 && c.engine.Height > 0 ? 0 : 1);
  }
}

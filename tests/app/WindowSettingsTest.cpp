#include "IniFile.h"
#include "IrrCompat.h"
#include "WindowSettings.h"

#include <gtest/gtest.h>

using irr::core::dimension2du;

TEST(WindowSettings, CommandLineGivesTheWindowOrAsksForTheDesktop) {
  struct Case {
    std::vector<const char*> args;
    bool accepted;
    dimension2du size;
    bool fullscreen;
    bool fromDesktop;
  };
  const Case cases[] = {
      {{"vantrel"}, true, {0, 0}, false, true},
      {{"vantrel", "800", "480"}, true, {800, 480}, false, false},
      {{"vantrel", "800", "480", "0"}, true, {800, 480}, false, false},
      {{"vantrel", "800", "480", "1"}, true, {800, 480}, true, false},
      {{"vantrel", "800", "480", "x"}, true, {800, 480}, false, false},
      {{"vantrel", "wide", "480"}, true, {0, 480}, false, false},
      {{"vantrel", "800"}, false, {0, 0}, false, false},
      {{"vantrel", "800", "480", "1", "2"}, false, {0, 0}, false, false},
  };
  for (const Case& c : cases) {
    WindowSettings settings;
    EXPECT_EQ(readCommandLine(static_cast<int>(c.args.size()), c.args.data(), settings), c.accepted) << c.args.size();
    if (!c.accepted) continue;
    EXPECT_EQ(settings.fromDesktop, c.fromDesktop);
    if (c.fromDesktop) continue;
    EXPECT_EQ(settings.size, c.size) << c.args[1];
    EXPECT_EQ(settings.fullscreen, c.fullscreen) << c.args.size();
    EXPECT_TRUE(settings.mipmaps);
    EXPECT_EQ(settings.driver, irrcompat::EDT_OGLES2);
  }
}

TEST(WindowSettings, DesktopConfigKeysTakeOnlyTheirExactWords) {
  WindowSettings settings;
  readDesktopConfig(IniFile(), settings);
  EXPECT_FALSE(settings.fullscreen);
  EXPECT_TRUE(settings.mipmaps);
  EXPECT_EQ(settings.driver, irrcompat::EDT_OGLES2);

  IniFile config;
  config.setFromString("fullscreen=yes\nmipmaps=no\ndriver=gl\n");
  readDesktopConfig(config, settings);
  EXPECT_TRUE(settings.fullscreen);
  EXPECT_FALSE(settings.mipmaps);
  EXPECT_EQ(settings.driver, irr::video::EDT_OPENGL);

  config.setFromString("fullscreen=Yes\nmipmaps=0\ndriver=GL\n");
  readDesktopConfig(config, settings);
  EXPECT_FALSE(settings.fullscreen);
  EXPECT_TRUE(settings.mipmaps);
  EXPECT_EQ(settings.driver, irrcompat::EDT_OGLES2);
}

TEST(WindowSettings, AWindowIsTheLargest16To9AreaOfNinetyPercentOfTheDesktop) {
  EXPECT_EQ(windowSizeForDesktop({1920, 1080}, false), dimension2du(1728, 972));
  EXPECT_EQ(windowSizeForDesktop({1280, 1024}, false), dimension2du(1152, 648));
  EXPECT_EQ(windowSizeForDesktop({1280, 1024}, true), dimension2du(1280, 1024));
}

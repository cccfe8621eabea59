/*
 * Exercises the choice of the main window from three inputs: the command line, the keys of
 * desktopConfig.ini and the sizes that the desktop sources report. The first two fill a
 * WindowSettings, and the size functions then turn it and a list of callable sources into a width
 * and height. A reported size with a zero side counts as unknown, and the next source is asked.
 * Refused values leave defaults behind and are reported through a refusal text or a captured
 * message, so the tests check both the value and the words.
 */
#include "DiagnosticsCapture.h"
#include "IniFile.h"
#include "IrrCompat.h"
#include "TempDir.h"
#include "WindowSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using irr::core::dimension2du;

namespace {

// Each argument is put in quotes so that an empty one or a leading blank shows in a failure
// message: "vantrel" and " 800" become 'vantrel' ' 800'.
std::string joined(const std::vector<const char*>& args) {
  std::string text;
  for (const char* arg : args) text += std::string(text.empty() ? "" : " ") + "'" + arg + "'";
  return text;
}

}  // namespace

TEST(WindowSettings, CommandLineGivesTheWindowOrIsRefused) {
  // One command line and what must come of it. The size and the full-screen flag are compared only
  // in rows that end in Run, so the other rows leave them empty or false.
  struct Case {
    std::vector<const char*> args;
    CommandLine outcome;
    dimension2du size;
    bool fullscreen;
    // What the refusal names first.
    const char* refusal = "";
  };
  const CommandLine run = CommandLine::Run;
  const CommandLine refused = CommandLine::Refused;
  // 16384 and 16385 stand on both sides of the upper limit. 4294968096 is 2 to the power of 32
  // plus 800, so a parser that cut it to 32 bits would take it for a valid width of 800. A refused
  // row without a text only demands that some refusal is given.
  const Case cases[] = {
      {{"vantrel", "800", "480"}, run, {800, 480}, false},
      {{"vantrel", "800", "480", "0"}, run, {800, 480}, false},
      {{"vantrel", "800", "480", "1"}, run, {800, 480}, true},
      {{"vantrel", "1", "1"}, run, {1, 1}, false},
      {{"vantrel", "16384", "16384"}, run, {16384, 16384}, false},
      {{"vantrel", "-h"}, CommandLine::Help, {}, false},
      {{"vantrel", "--help"}, CommandLine::Help, {}, false},
      // Wrong counts and unknown options.
      {{"vantrel", "800"}, refused, {}, false, "\"800\" alone is no command line"},
      {{"vantrel", "800", "480", "1", "2"}, refused, {}, false, "4 arguments given"},
      {{"vantrel", "--bogus"}, refused, {}, false, "\"--bogus\" alone"},
      {{"vantrel", "--help", "480"}, refused, {}, false, "The width \"--help\""},
      // Sizes that are not a whole number from 1 to the largest side.
      {{"vantrel", "-1", "-1"}, refused, {}, false, "The width \"-1\" is not a whole number from 1 to 16384."},
      {{"vantrel", "0", "0"}, refused, {}, false},
      {{"vantrel", "800", "0"}, refused, {}, false, "The height \"0\""},
      {{"vantrel", "abc", "def"}, refused, {}, false},
      {{"vantrel", "wide", "480"}, refused, {}, false},
      {{"vantrel", "99999", "99999"}, refused, {}, false, "The width \"99999\""},
      {{"vantrel", "16385", "480"}, refused, {}, false},
      {{"vantrel", "4294968096", "480"}, refused, {}, false},
      {{"vantrel", "800x", "480"}, refused, {}, false},
      {{"vantrel", "800", "480.5"}, refused, {}, false, "The height \"480.5\""},
      {{"vantrel", " 800", "480"}, refused, {}, false},
      {{"vantrel", "+800", "480"}, refused, {}, false},
      {{"vantrel", "", "480"}, refused, {}, false},
      // Full-screen flags other than 0 and 1.
      {{"vantrel", "800", "480", "x"}, refused, {}, false, "The full-screen flag \"x\" is neither 0 nor 1."},
      {{"vantrel", "800", "480", "2"}, refused, {}, false},
      {{"vantrel", "800", "480", "10"}, refused, {}, false},
      {{"vantrel", "800", "480", ""}, refused, {}, false},
  };
  for (const Case& c : cases) {
    // Fresh settings and a fresh text for each row, so that nothing an earlier row wrote can make
    // a later one pass.
    WindowSettings settings;
    std::string refusal;
    // The count includes the program name, and no null pointer follows the last argument here, so
    // the reader has to keep to the count.
    EXPECT_EQ(readCommandLine(static_cast<int>(c.args.size()), c.args.data(), settings, &refusal), c.outcome)
        << joined(c.args);
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // refusal begins with the expected words. An empty expectation matches every text.
    EXPECT_EQ(refusal.rfind(c.refusal, 0), 0u) << joined(c.args) << ": " << refusal;
    // Help is not a refusal: its text stays empty just as it does for Run.
    EXPECT_EQ(refusal.empty(), c.outcome != refused) << joined(c.args);
    if (c.outcome != run) continue;
    EXPECT_FALSE(settings.fromDesktop);
    EXPECT_EQ(settings.size, c.size) << joined(c.args);
    EXPECT_EQ(settings.fullscreen, c.fullscreen) << joined(c.args);
    // The command line has no word for mipmaps or the driver, so a run with a given size keeps
    // their defaults.
    EXPECT_TRUE(settings.mipmaps);
    EXPECT_EQ(settings.driver, irrcompat::EDT_OGLES2);
  }
  WindowSettings settings;
  const char* alone[] = {"vantrel"};
  // The program name alone is a valid start that leaves the size to the desktop. The refusal text
  // is an optional parameter and is left out here.
  EXPECT_EQ(readCommandLine(1, alone, settings), run);
  EXPECT_TRUE(settings.fromDesktop);
}

// The usage names the desktop settings and where the data are, but a file or folder only where it
// exists: before the first start there is no data/ and no data.ini yet.
TEST(WindowSettings, UsageNamesTheDesktopSettingsAndWhereTheDataAreAsFarAsTheyExist) {
  TempDir tmp;
  // The closing slash matters, because file names are appended to this folder without a separator.
  const std::string home = tmp.path() + "/";
  const std::string fresh = usageText(home + "vantrel", home);
  EXPECT_EQ(fresh.rfind("Usage: " + home + "vantrel without parameters or " + home +
                            "vantrel <resolution width> <resolution height> [<fullscreen 0|1 (optional)>]\n",
                        0),
            0u)
      << fresh;
  for (const char* named : {"desktopConfig.ini", "fullscreen = yes", "mipmaps = no", "driver = gl", "width",
                            ".Vantrel/", "16384", "larger than the screen"}) {
    EXPECT_NE(fresh.find(named), std::string::npos) << named;
  }
  // The bare name desktopConfig.ini has to appear even now, but not its full path. Looking for the
  // data folder without its slash rules out data/data.ini as well.
  for (const std::string& missing : {home + "desktopConfig.ini", home + "data"}) {
    EXPECT_EQ(fresh.find(missing), std::string::npos) << missing << " in " << fresh;
  }
  EXPECT_EQ(fresh.back(), '\n');

  tmp.write("desktopConfig.ini", "fullscreen = yes\n");
  tmp.write("data/data.ini", "Vendor = Vantrel\n");
  const std::string installed = usageText(home + "vantrel", home);
  for (const std::string& named : {home + "desktopConfig.ini", home + "data/", home + "data/data.ini"}) {
    EXPECT_NE(installed.find(named), std::string::npos) << named << " in " << installed;
  }
}

// A window asked for that is larger than the screen is made as large as the screen, side by side;
// where nobody knows the screen it stays as asked.
TEST(WindowSettings, AWindowLargerThanTheScreenTakesTheScreen) {
  const auto screen = [] { return dimension2du(1920, 1080); };
  const auto unknown = [] { return dimension2du(0, 0); };
  // The first source does not know the screen, so the second one decides.
  EXPECT_EQ(windowSizeOnScreen({16384, 16384}, {unknown, screen}), dimension2du(1920, 1080));
  // Each side is limited by itself and the proportions are not kept: 720 fits into 1920 and stays,
  // while 1280 is cut to 1080.
  EXPECT_EQ(windowSizeOnScreen({720, 1280}, {screen}), dimension2du(720, 1080));
  EXPECT_EQ(windowSizeOnScreen({800, 480}, {screen}), dimension2du(800, 480));
  EXPECT_EQ(windowSizeOnScreen({16384, 16384}, {unknown}), dimension2du(16384, 16384));
}

TEST(WindowSettings, DesktopConfigKeysTakeOnlyTheirExactWords) {
  WindowSettings settings;
  // An empty configuration shows the default of each key.
  readDesktopConfig(IniFile(), settings);
  EXPECT_FALSE(settings.fullscreen);
  EXPECT_TRUE(settings.mipmaps);
  EXPECT_EQ(settings.driver, irrcompat::EDT_OGLES2);
  EXPECT_EQ(settings.fallbackSize, dimension2du(1280, 720));
  EXPECT_EQ(settings.antiAlias, 16);

  IniFile config;
  config.setFromString("fullscreen=yes\nmipmaps=no\ndriver=gl\nwidth=1024\nheight=600\nantiAlias=4\n");
  readDesktopConfig(config, settings);
  EXPECT_TRUE(settings.fullscreen);
  EXPECT_FALSE(settings.mipmaps);
  EXPECT_EQ(settings.driver, irr::video::EDT_OPENGL);
  EXPECT_EQ(settings.fallbackSize, dimension2du(1024, 600));
  EXPECT_EQ(settings.antiAlias, 4);

  // The same settings object still holds the values read before, so this also shows that an
  // unknown word brings back the default instead of keeping the earlier value.
  config.setFromString("fullscreen=Yes\nmipmaps=0\ndriver=GL\n");
  readDesktopConfig(config, settings);
  EXPECT_FALSE(settings.fullscreen);
  EXPECT_TRUE(settings.mipmaps);
  EXPECT_EQ(settings.driver, irrcompat::EDT_OGLES2);
}

TEST(WindowSettings, AFallbackSizeOutOfRangeIsReportedAndIgnored) {
  // The pair counts as a whole: with width=1024 and no height the good width is dropped too, and
  // 1280 x 720 stays.
  for (const char* keys : {"width=0\nheight=600\n", "width=1024\n", "width=wide\nheight=600\n", "width=99999\nheight=1\n"}) {
    WindowSettings settings;
    IniFile config;
    config.setFromString(keys);
    // The capture has to exist before the configuration is read, since the message is given during
    // that call.
    DiagnosticsCapture messages;
    readDesktopConfig(config, settings);
    EXPECT_EQ(settings.fallbackSize, dimension2du(1280, 720)) << keys;
    EXPECT_NE(messages.take().find("desktopConfig.ini: width and height"), std::string::npos) << keys;
  }
}

TEST(WindowSettings, AntiAliasingOutOfRangeIsReportedAndRefusedLevelsFallBackToNone) {
  for (const char* keys : {"antiAlias=17\n", "antiAlias=-1\n"}) {
    WindowSettings settings;
    IniFile config;
    config.setFromString(keys);
    DiagnosticsCapture messages;
    readDesktopConfig(config, settings);
    EXPECT_EQ(settings.antiAlias, 16) << keys;
    EXPECT_NE(messages.take().find("desktopConfig.ini: antiAlias must be"), std::string::npos) << keys;
  }
  // Each level is half the one before, rounded down, and the list ends with 0. A level of 1 is
  // left out: 6 gives 3, and then 0.
  EXPECT_EQ(antiAliasLevels(16), std::vector<int>({16, 8, 4, 2, 0}));
  EXPECT_EQ(antiAliasLevels(6), std::vector<int>({6, 3, 0}));
  EXPECT_EQ(antiAliasLevels(0), std::vector<int>({0}));
}

TEST(WindowSettings, AWindowIsTheLargest16To9AreaOfNinetyPercentOfTheDesktop) {
  EXPECT_EQ(windowSizeForDesktop({1920, 1080}, false), dimension2du(1728, 972));
  // Ninety percent of 1280 x 1024 is 1152 x 921. The width is the tighter limit, and 1152 x 9 / 16
  // gives a height of 648.
  EXPECT_EQ(windowSizeForDesktop({1280, 1024}, false), dimension2du(1152, 648));
  // Full screen takes the whole desktop, with neither the margin nor the 16 to 9 shape.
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
  // A single zero side makes a size unknown: 1920 x 0 from the engine leads on to the X server.
  // The fallback size is used as it stands, without the ninety percent, in a window and in full
  // screen alike.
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
    // The X server may be asked only when the engine has no usable answer, and then just once.
    EXPECT_EQ(xAsked, c.engine.Width > 0 && c.engine.Height > 0 ? 0 : 1);
  }
}

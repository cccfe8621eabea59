#include "CMBox.h"
#include "DiagnosticsCapture.h"
#include "TempDir.h"
#include "standardFiles.h"
#include "storedConfig.h"
#include "stringUtils.h"

#include <IGUIEnvironment.h>
#include <IGUIStaticText.h>
#include <IrrlichtDevice.h>
#include <irrlicht.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace irr;

namespace {

class StoredConfigTest : public TempDirTest {
 protected:
  void SetUp() override { device = createDevice(video::EDT_NULL, core::dimension2du(800, 480)); }
  void TearDown() override { device->drop(); }

  std::vector<CMBox*> boxes() const {
    std::vector<CMBox*> found;
    for (gui::IGUIElement* child : device->getGUIEnvironment()->getRootGUIElement()->getChildren())
      if (auto* box = dynamic_cast<CMBox*>(child)) found.push_back(box);
    return found;
  }

  // Reads the configuration; the standard one is "major = 3" and counted in `written`.
  StoredConfig read(const std::string& path) {
    return readStoredConfig(device, path, 0, [this, path] {
      ++written;
      tmp.write("data/config.ini", "major = 3\nminor = 12\n");
      return true;
    });
  }

  IrrlichtDevice* device = nullptr;
  DiagnosticsCapture console;
  int written = 0;
};

TEST_F(StoredConfigTest, ACutConfigurationIsToldAboutAndItsLastGoodCopyIsUsed) {
  const std::string path = tmp.write("data/config.ini", "SensorCount = 2\nmajor = 3\n[S1]\nFactoryInd");
  tmp.write("data/config.ini.bak", "SensorCount = 2\nmajor = 3\n\n[S1]\nFactoryIndex = 7\n\n");
  const StoredConfig stored = read(path);
  EXPECT_EQ(stored.config.get("S1", "FactoryIndex"), "7");
  EXPECT_FALSE(stored.rebuilt);
  EXPECT_EQ(written, 0);
  const std::vector<CMBox*> shown = boxes();
  ASSERT_EQ(shown.size(), 1u);
  // The box breaks the text into lines; the log has it on one.
  std::wstring shownText = shown[0]->getTextElement()->getText();
  std::replace(shownText.begin(), shownText.end(), L'\n', L' ');
  const std::string log = console.take();
  EXPECT_EQ(log, std::string(shownText.begin(), shownText.end()) + "\n");
  EXPECT_TRUE(isStringPrefixEqual(log, "Error: the settings file " + path +
                                            " could not be read whole (line 4 is cut short (no line end)). It is kept as " +
                                            path + ".damaged-"))
      << log;
  EXPECT_NE(log.find("The last good copy of the settings is used."), std::string::npos);
  size_t kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(tmp.file("data")))
    kept += isStringPrefixEqual(entry.path().filename().string(), "config.ini.damaged-");
  EXPECT_EQ(kept, 1u);
}

// Cut at a line end, the file reads as whole ini text; its counts show what is gone.
TEST_F(StoredConfigTest, AConfigurationCutAtALineEndIsDamage) {
  IniFile whole = buildStandardConfig();
  whole.set("", "SensorCount", "2");
  whole.set("S1", "FactoryIndex", "7");
  const std::string text = whole.toString();
  const std::string path = tmp.write("data/config.ini", text.substr(0, text.find('\n', text.size() / 2) + 1));
  tmp.write("data/config.ini.bak", text);
  const StoredConfig stored = read(path);
  EXPECT_FALSE(stored.rebuilt);
  EXPECT_EQ(stored.config.toString(), text);
  EXPECT_EQ(boxes().size(), 1u);
  const std::string log = console.take();
  EXPECT_NE(log.find("could not be read whole (PanelCount 311 counts the section P"), std::string::npos) << log;
  EXPECT_NE(log.find("The last good copy of the settings is used."), std::string::npos) << log;
}

TEST_F(StoredConfigTest, AWholeConfigurationIsReadWithoutAWord) {
  const std::string path = tmp.write("data/config.ini", "major = 3\n");
  const StoredConfig stored = read(path);
  EXPECT_EQ(stored.config.get("", "major"), "3");
  EXPECT_FALSE(stored.rebuilt);
  EXPECT_EQ(written, 0);
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(console.take(), "");
}

// Settings that were reset (the file and its copy deleted) are a first start again: the standard
// configuration is written and read, without a word. A damaged file without a good copy and
// without any version left is told about and replaced the same way; one that still has its version
// keeps what could be read.
TEST_F(StoredConfigTest, AResetOrUnreadableConfigurationIsWrittenAnewAsAtTheFirstStart) {
  const std::string path = tmp.file("data/config.ini");
  StoredConfig stored = read(path);
  EXPECT_TRUE(stored.rebuilt);
  EXPECT_EQ(written, 1);
  EXPECT_EQ(stored.config.get("", "minor"), "12");
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(console.take(), "");

  tmp.write("data/config.ini", "\x7f\x45\x4c\x46\x02\x01 garbage without a line end");
  std::filesystem::remove(path + ".bak");
  stored = read(path);
  EXPECT_TRUE(stored.rebuilt);
  EXPECT_EQ(written, 2);
  EXPECT_EQ(stored.config.get("", "minor"), "12");
  EXPECT_EQ(boxes().size(), 1u);
  const std::string told = console.take();
  EXPECT_NE(told.find("There is no good copy: the standard settings are used."), std::string::npos) << told;
  EXPECT_EQ(told.find("changes may not be stored"), std::string::npos) << told;

  tmp.write("data/config.ini", "major = 3\nminor = 12\nSensorCount = 2\n[S1]\nFactoryIndex = 7\nbindP");
  std::filesystem::remove(path + ".bak");
  stored = read(path);
  EXPECT_FALSE(stored.rebuilt);
  EXPECT_EQ(written, 2);
  EXPECT_EQ(stored.config.get("", "SensorCount"), "2");
  EXPECT_NE(console.take().find("the settings that could be read are used"), std::string::npos);
}

// A configuration that is there but gives no byte (no read permission, an I/O error; here a folder
// in its place) is no reset: the pilot is told, what cannot be read is kept, and the last good copy
// is used; without a good one the standard configuration is, and it leaves the copy alone.
TEST_F(StoredConfigTest, AConfigurationThatCannotBeReadIsToldAndKept) {
  const std::string home = tmp.path() + "/";
  tmp.write("data/config.ini/inside", "x");
  const auto readWithStandard = [&] {
    return readStoredConfig(device, home + "data/config.ini", 0, [&] {
      ++written;
      return writeStandardConfigFile(home);
    });
  };
  tmp.write("data/config.ini.bak", "major = 3\nminor = 7\n");
  StoredConfig stored = readWithStandard();
  EXPECT_FALSE(stored.rebuilt);
  EXPECT_EQ(stored.config.get("", "minor"), "7");
  EXPECT_EQ(boxes().size(), 1u);
  std::string told = console.take();
  EXPECT_NE(told.find("could not be read whole (nothing could be read: Is a directory). It is kept as " + home +
                      "data/config.ini.damaged-"),
            std::string::npos)
      << told;
  EXPECT_NE(told.find("The last good copy of the settings is used."), std::string::npos) << told;

  // A last good copy that lacks a counted section is no good copy, but it is the pilot's.
  std::filesystem::remove(home + "data/config.ini");
  tmp.write("data/config.ini/inside", "x");
  tmp.write("data/config.ini.bak", "major = 3\nSensorCount = 2\n");
  stored = readWithStandard();
  EXPECT_TRUE(stored.rebuilt);
  EXPECT_EQ(written, 1);
  EXPECT_EQ(stored.config.toString(), buildStandardConfig().toString());
  EXPECT_EQ(TempDir::read(home + "data/config.ini.bak"), "major = 3\nSensorCount = 2\n");
  EXPECT_EQ(boxes().size(), 2u);
  told = console.take();
  EXPECT_NE(told.find("There is no good copy: the standard settings are used."), std::string::npos) << told;
}

}  // namespace

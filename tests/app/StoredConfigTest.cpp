#include "CMBox.h"
#include "DiagnosticsCapture.h"
#include "TempDir.h"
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

  IrrlichtDevice* device = nullptr;
  DiagnosticsCapture console;
};

TEST_F(StoredConfigTest, ACutConfigurationIsToldAboutAndItsLastGoodCopyIsUsed) {
  const std::string path = tmp.write("data/config.ini", "SensorCount = 2\nmajor = 3\n[S1]\nFactoryInd");
  tmp.write("data/config.ini.bak", "SensorCount = 2\nmajor = 3\n\n[S1]\nFactoryIndex = 7\n\n");
  const IniFile config = readStoredConfig(device, path, 0);
  EXPECT_EQ(config.get("S1", "FactoryIndex"), "7");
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

TEST_F(StoredConfigTest, AWholeOrMissingConfigurationIsReadWithoutAWord) {
  EXPECT_EQ(readStoredConfig(device, tmp.file("data/config.ini"), 0).toString(), "");
  const std::string path = tmp.write("data/config.ini", "major = 3\n");
  EXPECT_EQ(readStoredConfig(device, path, 0).get("", "major"), "3");
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(console.take(), "");
}

}  // namespace

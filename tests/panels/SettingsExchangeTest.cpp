/*
 * Checks how a panel layout travels as text between configurations and how options are written
 * back into the stored sections. The fixture's tests build panels and keys, load them into a
 * manager, call its layout store or forms, and then compare the file, read anew, with the panels
 * that exist. An import has to change both or neither, so refused and unstorable texts are checked
 * against the file, the log of deleted panels, or both. Two plain tests cover the text filter and
 * the section conditions without a manager.
 */
#include "PanelManagerFixture.h"
#include "panelLayoutText.h"
#include "widgets/WidgetHarness.h"

#include <IVideoDriver.h>

#include <string>
#include <vector>

namespace {

class SettingsExchangeTest : public PanelManagerTest {
 protected:
  // Reads the file at every call, so comparing two results shows whether a step in between rewrote
  // it.
  std::string configFile() const { return TempDir::read(tmp.file("data/config.ini")); }
};

TEST(LayoutText, HoldsThePanelCountAndItsPanelSectionsOnly) {
  IniFile config;
  config.setFromString(
      "PanelCount = 2\nskinMode = Dark\n[P0]\nFactoryIndex = 3\nFactoryName = 3D-Map\nPage = 0\n"
      "[P1]\nFactoryIndex = 2\n[P2]\nFactoryIndex = 5\n[Pilot]\nname = x\n[S0]\nFactoryIndex = 7\n");
  // With a count of 2 only P0 and P1 pass: P2 lies beyond it, Pilot has no number after its P, and
  // skinMode and S0 belong to no panel.
  EXPECT_EQ(layoutTextOf(config),
            "PanelCount = 2\n\n[P0]\nFactoryIndex = 3\nFactoryName = 3D-Map\nPage = 0\n\n[P1]\nFactoryIndex = 2\n\n");

  // Without a count nothing bounds the numbers, so P2 now passes too, while Pilot and S0 still
  // stay out.
  config.removeValue("", "PanelCount");
  EXPECT_EQ(layoutTextOf(config), "\n[P0]\nFactoryIndex = 3\nFactoryName = 3D-Map\nPage = 0\n\n[P1]\nFactoryIndex = 2\n\n"
                                  "[P2]\nFactoryIndex = 5\n\n");
}

TEST_F(SettingsExchangeTest, ALayoutMovesToAnotherDeviceWhichKeepsItsOwnGeneralKeys) {
  IniFile other;
  other.set("", "PanelCount", "1");
  other.set("", "skinMode", "Light");
  other.set("P0", "Label", "imported");
  // The far corner must be stated: a section with only a Label is refused on import as below 1 %
  // of the page.
  other.set("P0", "ViewPortTX", "1");
  other.set("P0", "ViewPortTY", "1");
  other.set("P1", "Label", "beyond the count: not part of the layout");
  // Nothing hands this object to the manager, so the export can only come from the stored file,
  // which must exist first.
  ASSERT_TRUE(other.save(tmp.file("data/config.ini")));
  const std::string exported = makeManager().getLayoutStore().extractPanelConfig();

  addPanel(0, 0, "A", 0, 0, 0.5, 1);
  addPanel(1, 0, "B", 0.5, 0, 1, 1);
  addPanel(2, 0, "C", 0, 0, 1, 1);
  // These general keys and S0 are not in the exported text; the import must leave them as they
  // are.
  config.set("", "skinMode", "Modern Dark");
  config.set("", "font", "Heebo Medium");
  config.set("S0", "FactoryIndex", "7");
  saveConfig();
  load();

  EXPECT_TRUE(panels->getLayoutStore().setPanelConfig(exported));
  const IniFile stored(tmp.file("data/config.ini"));
  EXPECT_EQ(stored.get("", "PanelCount"), "1");
  EXPECT_EQ(stored.get("", "skinMode"), "Modern Dark");
  EXPECT_EQ(stored.get("", "font"), "Heebo Medium");
  EXPECT_EQ(stored.get("S0", "FactoryIndex"), "7");
  EXPECT_EQ(stored.get("P0", "Label"), "imported");
  // The import shrinks three panels to one, so the old P1 and P2 must go, or they would linger
  // beyond the new count.
  EXPECT_FALSE(stored.isSectionAvailable("P1"));
  EXPECT_FALSE(stored.isSectionAvailable("P2"));
  EXPECT_NE(panel("imported"), nullptr);
  EXPECT_EQ(panel("A"), nullptr);
  EXPECT_EQ(panels->getLayoutStore().extractPanelConfig(), exported);
}

TEST_F(SettingsExchangeTest, ATextThatIsNotAWholeLayoutChangesNothing) {
  addPanel(0, 0, "A", 0, 0, 1, 1);
  addPanel(1, 0, "B", 0, 0, 1, 1);
  saveConfig();
  load();
  const std::string before = configFile();
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"[P0]\nLabel = x\n", "states no PanelCount"},
      {"", "states no PanelCount"},
      {"PanelCount = 1\nskinMode = Light\n[P0]\nLabel = x\n", "general key skinMode"},
      {"PanelCount = 1\n[P0]\nLabel = x\n[S0]\nFactoryIndex = 1\n", "section S0"},
      {"PanelCount = 1\n[P0]\n[P00]\nLabel = x\n", "section P00"},
      {"PanelCount = 2\n[P0]\nLabel = x\n", "lacks some"},
      {"PanelCount = 1\n[P1]\nLabel = x\n", "beyond its PanelCount"},
      {"PanelCount = 1000000000\n", "lacks some"},
      {"PanelCount = -1\n", "no count"},
      {"PanelCount = 99999999999999999999\n", "no count"},
      {"PanelCount = 1x\n[P0]\n", "no count"},
      // The layout editor's rule: at least 1 % of the page each way, and on it.
      {"PanelCount = 1\n[P0]\nViewPortSX = 0\nViewPortSY = 0.5\nViewPortTX = 1\nViewPortTY = 0.5\n", "below 1 % of the page"},
      {"PanelCount = 1\n[P0]\nViewPortSX = 1e10\nViewPortTX = 1\nViewPortTY = 1\n", "below 1 % of the page or leaves it"},
      {"PanelCount = 1\n[P0]\nViewPortTX = 1.5\nViewPortTY = 1\n", "leaves it"},
      {"PanelCount = 1\n[P0]\nLabel = x\n", "section P0 is below"},
  };
  for (const auto& c : cases) {
    // Drops earlier messages, so the reason found below was given for this text.
    diagnostics.take();
    log.calls.clear();
    EXPECT_FALSE(panels->getLayoutStore().setPanelConfig(c.text)) << c.text;
    EXPECT_NE(diagnostics.take().find(c.reason), std::string::npos) << c.text;
    EXPECT_EQ(configFile(), before) << c.text;
    EXPECT_TRUE(log.endingWith(".deleted").empty()) << c.text;
  }
  EXPECT_NE(panel("A"), nullptr);
}

TEST_F(SettingsExchangeTest, ALayoutThatCannotBeStoredLeavesThePanelsAsTheyAre) {
  addPanel(0, 0, "A", 0, 0, 1, 1);
  // Loaded without saveConfig, since a file already at that path would keep the folder below from
  // being made.
  load();
  tmp.write("data/config.ini/.keep", "");  // a folder where the file belongs
  log.calls.clear();
  // The text itself is a valid layout, one panel over the whole page, so the refusal comes from
  // the failed storing, before any panel is deleted.
  EXPECT_FALSE(
      panels->getLayoutStore().setPanelConfig("PanelCount = 1\n[P0]\nLabel = B\nViewPortTX = 1\nViewPortTY = 1\n"));
  EXPECT_TRUE(log.endingWith(".deleted").empty());
  EXPECT_NE(panel("A"), nullptr);
}

TEST_F(SettingsExchangeTest, RunTimeOptionsAreWrittenIntoTheSectionsTheirPanelsCameFrom) {
  addPanel(0, 0, "landscape A", 0, 0, 1, 1);
  addPanel(1, 0, "portrait", 0, 0, 1, 1, 0, true);
  // The second landscape panel comes from P2, not P1: counting only the landscape panels would
  // write its options into the portrait section.
  addPanel(2, 0, "landscape B", 0, 0, 1, 1);
  config.set("P0", "FactoryName", "2D-Map");
  config.set("P1", "FactoryName", "2D-Map");
  config.set("P2", "FactoryName", "3D-Map");
  saveConfig();
  load();

  panels->getLayoutStore().applyToConfiguration();
  IniFile stored(tmp.file("data/config.ini"));
  EXPECT_EQ(stored.get("P0", "runTime"), "landscape A");
  EXPECT_EQ(stored.get("P2", "runTime"), "landscape B");
  EXPECT_FALSE(stored.isAvailable("P1", "runTime"));

  std::vector<std::string> applied;
  panels->getLayoutStore().applyToConfiguration({{"FactoryName", "2D-Map"}},
                               [&applied](IniFile* ini, const std::string& section) {
                                 applied.push_back(section);
                                 ini->set(section, "Label", "copied");
                               },
                               true);
  // The conditions select by stored section, so portrait P1 is changed as well, while P2 fails on
  // its FactoryName.
  EXPECT_EQ(applied, (std::vector<std::string>{"P0", "P1"}));
  EXPECT_NE(panel("copied"), nullptr);
  EXPECT_NE(panel("landscape B"), nullptr);
  // The earlier object holds the file as it was before the second call, so it is read again.
  stored = IniFile(tmp.file("data/config.ini"));
  EXPECT_EQ(stored.get("P1", "Label"), "copied");
}

TEST(SectionConditions, AMissingKeyReadsAsEmptyAndNoConditionsMatchEverySection) {
  const IniFile::Section section = {{"FactoryName", "2D-Map"}};
  EXPECT_TRUE(sectionMatches(section, {}));
  EXPECT_TRUE(sectionMatches(section, {{"FactoryName", "2D-Map"}, {"absent", ""}}));
  EXPECT_FALSE(sectionMatches(section, {{"FactoryName", "2D-Map"}, {"absent", "x"}}));
  // Values are compared with regard to case.
  EXPECT_FALSE(sectionMatches(section, {{"FactoryName", "2d-map"}}));
}

TEST_F(SettingsExchangeTest, AnOptionsFormClosedByAScreenChangeIsNotConfirmed) {
  WidgetHarness ui(device);
  context->skin = ui.skin;
  makeManager();
  IniFile options;
  options.set("P4", "SensorCount", "3");
  // The size changes before the form opens, so its loop meets a screen change without any input
  // from a user.
  device->getVideoDriver()->OnResize(irr::core::dimension2du(700, 1000));
  EXPECT_FALSE(panels->getForms().runIniSetup(&options, "P4", L"name,Name,pilot,STRING;"));
  EXPECT_EQ(options.get("P4", "SensorCount"), "0");
  EXPECT_FALSE(options.isAvailable("P4", "name"));
  // The harness clears the GUI, the manager's manual window with it.
  panels.reset();
  // The context outlives the harness, whose skin must not stay referenced once it is gone.
  context->skin = nullptr;
}

}  // namespace

/*
 * Changes the layout stored in data/config.ini of a temporary home and checks both the file and
 * what the reload was asked to do. A test writes the file, calls the store, reads the file back
 * and compares the call log, which pages and reload share. The log also proves the order of calls,
 * and it must stay empty when a change is refused or cannot be saved.
 */
#include "DiagnosticsCapture.h"
#include "IniFile.h"
#include "PanelLayoutStore.h"
#include "PartFakes.h"
#include "PartHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The stored layout of a temporary home over pages of two fake panels (sections P0 and P1) and a
// reload that logs what it is asked to make anew; no panel manager.
class PanelLayoutStoreTest : public ::testing::Test {
 protected:
  PanelLayoutStoreTest() {
    store = std::make_unique<PanelLayoutStore>(context, pages, reload, [this](Context* given, int profile) {
      // The store has to pass on the same context it was built with; the profile is noted so that
      // tests can see whether the callback ran.
      EXPECT_EQ(given, context);
      profiles.push_back(profile);
    });
    pages.place("A", 0, 0);
    pages.place("B", 0, 1);
  }

  void writeConfig(const std::string& text) { tmp.write("data/config.ini", text); }
  std::string configFile() const { return TempDir::read(tmp.file("data/config.ini")); }

  static constexpr const char* layout =
      "PanelCount = 2\nskinMode = Dark\n[P0]\nFactoryIndex = 1\n[P1]\nFactoryIndex = 2\n";

  PartHome home;
  const TempDir& tmp = home.tmp;
  Context* context = home.context.get();
  CallLog log;
  FakePages pages{&log};
  FakeReload reload{&log};
  std::vector<int> profiles;
  std::unique_ptr<PanelLayoutStore> store;
  DiagnosticsCapture diagnostics;
};

TEST_F(PanelLayoutStoreTest, ThePanelsWriteTheirOptionsThenTheMatchingSectionsChangeAndThePanelsAreMadeAnew) {
  writeConfig(layout);
  const auto setZoom = [](IniFile* config, const std::string& section) { config->set(section, "Zoom", "3"); };
  // The filter matches only P1, whose FactoryIndex is 2, so only that section gets Zoom. The fake
  // panels write their names under runTime in both sections, and the last argument asks for the
  // panels to be made anew.
  ASSERT_TRUE(store->applyToConfiguration({{"FactoryIndex", "2"}}, setZoom, true));
  const IniFile stored(tmp.file("data/config.ini"));
  EXPECT_EQ(stored.get("P0", "runTime"), "A");
  EXPECT_EQ(stored.get("P1", "runTime"), "B");
  EXPECT_EQ(stored.get("P1", "Zoom"), "3");
  EXPECT_EQ(stored.get("P0", "Zoom"), "");
  EXPECT_EQ(stored.get("", "skinMode"), "Dark");
  EXPECT_EQ(log.calls, std::vector<std::string>{"reload.rebuild 2"});

  log.calls.clear();
  writeConfig(layout);
  // Without arguments the panels' own options are still written, but nothing is rebuilt.
  ASSERT_TRUE(store->applyToConfiguration());
  EXPECT_EQ(IniFile(tmp.file("data/config.ini")).get("P1", "runTime"), "B");
  EXPECT_TRUE(log.calls.empty());
}

TEST_F(PanelLayoutStoreTest, AWriteThatFailsSaysSoAndMakesNothingAnew) {
  // No data folder: nothing can be saved.
  EXPECT_FALSE(store->applyToConfiguration({}, [](IniFile*, const std::string&) {}, true));
  EXPECT_NE(diagnostics.take().find("Error: the settings could not be saved to " + tmp.file("data/config.ini")),
            std::string::npos);
  EXPECT_TRUE(log.calls.empty());
}

TEST_F(PanelLayoutStoreTest, AnImportedLayoutIsStoredAndLoadedAndAPartOfOneChangesNothing) {
  writeConfig(layout);
  // Only the count and the panel sections are exported; the general key skinMode stays out.
  EXPECT_EQ(store->extractPanelConfig(), "PanelCount = 2\n\n[P0]\nFactoryIndex = 1\n\n[P1]\nFactoryIndex = 2\n\n");

  // The text promises two panels but brings one section, so it is refused before the file is
  // touched.
  EXPECT_FALSE(store->setPanelConfig("PanelCount = 2\n[P0]\nFactoryIndex = 3\n"));
  EXPECT_EQ(configFile(), layout);
  EXPECT_TRUE(log.calls.empty());

  // The import replaces the panel sections as a whole, so P1 disappears, while general keys such
  // as skinMode survive. The old panels are unloaded before the new ones are loaded.
  ASSERT_TRUE(store->setPanelConfig("PanelCount = 1\n[P0]\nFactoryIndex = 3\nViewPortTX = 1\nViewPortTY = 1\n"));
  const IniFile stored(tmp.file("data/config.ini"));
  EXPECT_EQ(stored.get("P0", "FactoryIndex"), "3");
  EXPECT_FALSE(stored.isSectionAvailable("P1"));
  EXPECT_EQ(stored.get("", "skinMode"), "Dark");
  EXPECT_EQ(log.calls, (std::vector<std::string>{"reload.unload", "reload.load 1"}));
}

TEST_F(PanelLayoutStoreTest, TheFlyingProfileIsStoredByWhoeverWasGivenAndByNobodyOtherwise) {
  store->setProfilePreference(IPanel::PRESET_3);
  EXPECT_EQ(profiles, std::vector<int>{IPanel::PRESET_3});
  // With no callback the call has to do nothing, so the list still holds the single entry from
  // before.
  PanelLayoutStore withoutStore(context, pages, reload, nullptr);
  withoutStore.setProfilePreference(IPanel::PRESET_2);
  EXPECT_EQ(profiles.size(), 1u);
}

}  // namespace

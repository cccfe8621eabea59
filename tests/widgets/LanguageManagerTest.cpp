/*
 * Checks how a language manager picks, stores and applies the language of the user interface. The
 * fixture writes a small installation into a temporary directory: a list of languages, a directory
 * with a phrase file for two of them, and a place for the settings file. Managers started within
 * one test share that settings file, so starting a second one stands for restarting the program.
 * Phrases are looked up with a built-in table as fallback, which shows whether a text came from a
 * language's file or not.
 */
#include "Context.h"
#include "ConstantLanguagePhrases.h"
#include "GUI.h"
#include "IniFile.h"
#include "LanguageManager.h"
#include "TempDir.h"
#include "WidgetHarness.h"

#include <gtest/gtest.h>

#include <memory>

using namespace irr;

namespace {

// The German file translates CANCEL but not SAVE, so the two keys show a translated text and the
// fallback.
const ConstantLanguagePhrases builtIn({{L"Dialog::CANCEL", L"Cancel"}, {L"Dialog::SAVE", L"Save"}});

// An installation with English, German and a language whose list entry has no name.
class LanguageManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device = createNullDevice(64, 64);
    ASSERT_NE(device, nullptr);
    context = std::make_unique<Context>(device);
    tmp.write("lang/languages.cfg", "en,English;\nde,Deutsch;\nxx;\n");
    // English has a phrase file without entries, so its texts come from the fallback table.
    tmp.write("lang/en/phrases.bla", "");
    tmp.write("lang/de/phrases.bla", "Dialog::CANCEL,Abbrechen;\n");
    settingsPath = tmp.file("data/language.ini");
    // Makes the data directory exist so that settings can be saved there, while language.ini
    // itself is still missing.
    tmp.write("data/.keep", "");
  }
  void TearDown() override {
    // The context was built on the device, so it goes first.
    context.reset();
    device->drop();
  }
  // An empty root stands for the installation of the fixture.
  std::unique_ptr<LanguageManager> start(unsigned defaultIndex = 0, const std::string& root = "") {
    return std::make_unique<LanguageManager>(context.get(), root.empty() ? tmp.file("lang") : root, settingsPath,
                                             defaultIndex);
  }
  std::wstring cancel(const LanguageManager& manager) const {
    return manager.getPhrases()->getPhrase(L"Dialog::CANCEL", &builtIn);
  }

  IrrlichtDevice* device = nullptr;
  std::unique_ptr<Context> context;
  TempDir tmp;
  std::string settingsPath;
};

TEST_F(LanguageManagerTest, StartsWithTheDefaultWhenNothingIsStored) {
  auto manager = start();
  EXPECT_EQ(manager->getLanguageCount(), 3u);
  EXPECT_EQ(manager->getCurrentLanguageIndex(), 0u);
  EXPECT_EQ(manager->getLanguageName(1), L"Deutsch");
  EXPECT_EQ(manager->getLanguageDirectoryName(1), "de");
  // The entry without a name still counts as a language and keeps its index.
  EXPECT_EQ(manager->getLanguageName(2), L"");
  EXPECT_EQ(cancel(*manager), L"Cancel");
  EXPECT_EQ(manager->getPhrases()->getPhrase(L"Dialog::SAVE", &builtIn), L"Save");

  auto german = start(1);
  EXPECT_EQ(german->getCurrentLanguageIndex(), 1u);
  EXPECT_EQ(cancel(*german), L"Abbrechen");
  EXPECT_EQ(german->getPhrases()->getPhrase(L"Dialog::SAVE", &builtIn), L"Save");
}

TEST_F(LanguageManagerTest, ChangeStoresTheChoiceForTheNextStart) {
  auto manager = start();
  // Language 0 is already current, so nothing changes and no settings file is written.
  EXPECT_FALSE(manager->changeLanguage(0));
  EXPECT_EQ(TempDir::read(settingsPath), "");
  const ILanguagePhrases* english = manager->getPhrases();

  EXPECT_TRUE(manager->changeLanguage(1));
  EXPECT_EQ(manager->getCurrentLanguageIndex(), 1u);
  EXPECT_NE(manager->getPhrases(), english);
  EXPECT_EQ(cancel(*manager), L"Abbrechen");
  EXPECT_EQ(IniFile(settingsPath).get("", "langIndex"), "1");
  EXPECT_NE(TempDir::read(settingsPath).find("langIndex = 1\n"), std::string::npos);

  // A language without a phrase file shows the built-in texts.
  EXPECT_TRUE(manager->changeLanguage(2));
  EXPECT_EQ(cancel(*manager), L"Cancel");
  EXPECT_TRUE(manager->changeLanguage(1));
  // The default passed here is 0, so the 1 can only come from the stored choice.
  EXPECT_EQ(start()->getCurrentLanguageIndex(), 1u);
}

TEST_F(LanguageManagerTest, StoredIndexOutsideTheListFallsBackToTheDefault) {
  for (const char* stored : {"3", "-1", "99999999999", "none"}) {
    IniFile settings;
    settings.set("", "langIndex", stored);
    ASSERT_TRUE(settings.save(settingsPath));
    // With three languages the valid indices are 0 to 2. "none" reads as 0, which is in the list,
    // so it selects the first language and not the default 1.
    EXPECT_EQ(start(1)->getCurrentLanguageIndex(), std::string(stored) == "none" ? 0u : 1u) << stored;
    // With a default outside the list too, the first language.
    auto manager = start(5);
    EXPECT_LT(manager->getCurrentLanguageIndex(), 3u) << stored;
    EXPECT_NE(manager->getPhrases(), nullptr);
  }
  auto manager = start();
  EXPECT_FALSE(manager->changeLanguage(3));
  EXPECT_EQ(manager->getCurrentLanguageIndex(), 0u);
  EXPECT_EQ(manager->getLanguageName(3), L"");
  EXPECT_EQ(manager->getLanguageDirectoryName(3), "");
}

TEST_F(LanguageManagerTest, MissingLanguageListOffersEnglish) {
  IniFile settings;
  // The stored 1 is beyond the single English entry offered without a list, so the index has to
  // become 0.
  settings.set("", "langIndex", "1");
  ASSERT_TRUE(settings.save(settingsPath));
  auto manager = start(0, tmp.file("nowhere"));
  EXPECT_EQ(manager->getLanguageCount(), 1u);
  EXPECT_EQ(manager->getCurrentLanguageIndex(), 0u);
  EXPECT_EQ(manager->getLanguageName(0), L"English");
  EXPECT_EQ(manager->getLanguageDirectoryName(0), "en");
  EXPECT_EQ(cancel(*manager), L"Cancel");
  EXPECT_FALSE(manager->changeLanguage(1));
}

TEST_F(LanguageManagerTest, RootWithOrWithoutTheTrailingSlash) {
  EXPECT_EQ(cancel(*start(1, tmp.file("lang") + "/")), L"Abbrechen");
  EXPECT_EQ(cancel(*start(1, tmp.file("lang"))), L"Abbrechen");
}

TEST_F(LanguageManagerTest, LabelsOfALayoutGoToItsElements) {
  // The title is listed twice and the later label wins. "missing" names no element of the layout
  // and is passed over.
  tmp.write("lang/de/settings.labels", "title,Einstellungen;ok,Weiter;missing,Nichts;title,Überschrift;\n");
  IniFile layout;
  layout.setFromString(
      "EleCount = 3\n[E0]\nId = title\nText = Settings\nType = Text\n[E1]\nId = ok\nText = OK\nType = Button\n"
      "[E2]\nId = cancel\nText = Cancel\nType = Button\n");
  GUI dialog(device->getGUIEnvironment(), &layout, core::recti(0, 0, 64, 64), nullptr, false);

  auto manager = start();
  // Without a label file the texts from the layout stay as they are.
  manager->applyLabels(&dialog, "settings");  // English has no label file
  EXPECT_STREQ(dialog.getElement("title")->getText(), L"Settings");
  manager->changeLanguage(1);
  manager->applyLabels(&dialog, "settings");
  EXPECT_STREQ(dialog.getElement("title")->getText(), L"Überschrift");
  EXPECT_STREQ(dialog.getElement("ok")->getText(), L"Weiter");
  // The German file has no label for this element, so it keeps its text from the layout.
  EXPECT_STREQ(dialog.getElement("cancel")->getText(), L"Cancel");
}

// Uses the real language directory of the source tree instead of the fixture's, so reordering its
// list breaks this test.
TEST_F(LanguageManagerTest, InstalledLanguagesStartInEnglish) {
  auto manager = start(0, sourceDir() + "/media/GUI/lang");
  ASSERT_GE(manager->getLanguageCount(), 1u);
  EXPECT_EQ(manager->getLanguageName(0), L"English");
  EXPECT_EQ(manager->getLanguageDirectoryName(0), "en");
  EXPECT_EQ(cancel(*manager), L"Cancel");
}

}  // namespace

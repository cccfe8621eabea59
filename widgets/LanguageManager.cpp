/*
 * Turns a language index into a folder, and that folder into the texts on screen. Construction
 * runs in a fixed order: the list is read first, the stored index is checked against its length,
 * and the phrases are loaded from the folder that index names. A later change repeats the last
 * step after trying to save the choice, while labels are read from their file at each call.
 */
#include "LanguageManager.h"

#include "ConstantLanguagePhrases.h"
#include "ICommonAppContext.h"
#include "IGUIDefinition.h"
#include "UnicodeCfgParser.h"
#include "convertTo.h"
#include "iniSection.h"
#include "reportError.h"
#include "syncMaybe.h"
#include "utf8.h"

#include <IGUIElement.h>
#include <IrrlichtDevice.h>

LanguageManager* lmgr = nullptr;

namespace {

const char* const indexKey = "langIndex";

// What a language list that cannot be read is taken to hold.
const LanguageManager::LanguageDef english{"en", L"English"};

std::string withDelimiter(const std::string& folder) {
  return !folder.empty() && folder.back() == '/' ? folder : folder + "/";
}

}  // namespace

LanguageManager::LanguageManager(ICommonAppContext* context, const std::string& languageRoot,
                                 const std::string& settingsPath, unsigned defaultIndex)
    : device(context->getIrrlichtDevice()),
      fileSystem(device->getFileSystem()),
      languageRoot(withDelimiter(languageRoot)),
      settingsPath(settingsPath),
      settings(settingsPath) {
  readLanguageList();
  currentIndex = getFromIniSection(settings, "", indexKey, defaultIndex);
  // With three languages and a default of 1, a stored 7 gives 1; a default of 5 would give 0,
  // which exists because the list is never empty.
  if (currentIndex >= languages.size()) currentIndex = defaultIndex < languages.size() ? defaultIndex : 0;
  loadPhrases();
}

// Defined here because the unique_ptr needs the complete phrase class to delete it.
LanguageManager::~LanguageManager() = default;

void LanguageManager::readLanguageList() {
  UnicodeCfgParser parser(2);
  parser.parseFromUTF8File(fileSystem, (languageRoot + "languages.cfg").c_str());
  languages.reserve(parser.getResult().size());
  for (const UnicodeCfgParser::Record& record : parser.getResult())
    languages.push_back({convertWStringToUtf8String(record[0]), record[1]});
  if (languages.empty()) languages.push_back(english);
}

std::string LanguageManager::currentFolder() const { return languageRoot + languages[currentIndex].directoryName; }

void LanguageManager::loadPhrases() {
  // The old table is deleted here, so a pointer from getPhrases() must not be kept across a
  // language change.
  phrases = std::make_unique<ConstantLanguagePhrases>(fileSystem, currentFolder() + "/phrases.bla");
}

const std::wstring& LanguageManager::getLanguageName(unsigned index) const {
  // Static, so the returned reference outlives the call.
  static const std::wstring none;
  return index < languages.size() ? languages[index].name : none;
}

const std::string& LanguageManager::getLanguageDirectoryName(unsigned index) const {
  static const std::string none;
  return index < languages.size() ? languages[index].directoryName : none;
}

const ILanguagePhrases* LanguageManager::getPhrases() const { return phrases.get(); }

bool LanguageManager::changeLanguage(unsigned index) {
  if (index == currentIndex || index >= languages.size()) return false;
  // Set before loadPhrases(), which finds its folder through this index.
  currentIndex = index;
  settings.set("", indexKey, convertToString(index));
  if (!settings.save(settingsPath))
    reportError(device, L"Error: the language could not be stored in " + convertUtf8ToWString(settingsPath) + L".");
  syncMaybe();
  loadPhrases();
  return true;
}

void LanguageManager::applyLabels(IGUIDefinition* dialog, const std::string& layoutName) {
  UnicodeCfgParser parser(2);
  // For folder "de" under root "lang/" and layout "menu" this reads "lang/de/menu.labels"; if an
  // Id occurs twice, the later text stays.
  parser.parseFromUTF8File(fileSystem, (currentFolder() + "/" + layoutName + ".labels").c_str());
  for (const UnicodeCfgParser::Record& record : parser.getResult()) {
    irr::gui::IGUIElement* element = dialog->getElement(convertWStringToUtf8String(record[0]));
    if (element) element->setText(record[1].c_str());
  }
}

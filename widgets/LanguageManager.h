#ifndef VANTREL_LANGUAGEMANAGER_H
#define VANTREL_LANGUAGEMANAGER_H

#include <memory>
#include <string>
#include <vector>

#include "IniFile.h"

class ConstantLanguagePhrases;
class ICommonAppContext;
class IGUIDefinition;
class ILanguagePhrases;

namespace irr {
class IrrlichtDevice;
namespace io {
class IFileSystem;
}
}  // namespace irr

// The languages the installation offers ("languages.cfg" in the language folder: records of folder
// name and shown name), the user's choice (kept as "langIndex" in a settings file) and the phrase
// table of the chosen language ("<folder>/phrases.bla"), which every text lookup asks first.
// Texts already shown are not translated again; texts built after a change are.
//
// There is always at least one language and the current index always names one: without a
// language list the manager offers English alone, and a stored index the list does not have gives
// the default index (or the first language when that is out of range too).
class LanguageManager {
 public:
  struct LanguageDef {
    std::string directoryName;
    std::wstring name;
  };

  // Files are read through the file system of the context's device.
  LanguageManager(ICommonAppContext* context, const std::string& languageRoot, const std::string& settingsPath,
                  unsigned defaultIndex);
  ~LanguageManager();
  LanguageManager(const LanguageManager&) = delete;
  LanguageManager& operator=(const LanguageManager&) = delete;

  unsigned getLanguageCount() const { return static_cast<unsigned>(languages.size()); }
  // Empty for an index the list does not have.
  const std::wstring& getLanguageName(unsigned index) const;
  const std::string& getLanguageDirectoryName(unsigned index) const;
  unsigned getCurrentLanguageIndex() const { return currentIndex; }
  // Never null; empty when the language has no phrase file.
  const ILanguagePhrases* getPhrases() const;

  // Switches to the language, stores the choice and loads its phrases. False, and nothing done,
  // for the current index or one the list does not have. A choice that cannot be stored is
  // reported to the user; the language still changes for this run.
  bool changeLanguage(unsigned index);

  // Puts the texts of "<folder>/<layoutName>.labels" (records of element Id and text) into the
  // dialog's elements; Ids the dialog does not have are skipped.
  void applyLabels(IGUIDefinition* dialog, const std::string& layoutName);

 private:
  void readLanguageList();
  void loadPhrases();
  std::string currentFolder() const;

  irr::IrrlichtDevice* device;
  irr::io::IFileSystem* fileSystem;
  std::string languageRoot;
  std::string settingsPath;
  std::unique_ptr<ConstantLanguagePhrases> phrases;
  IniFile settings;
  std::vector<LanguageDef> languages;
  unsigned currentIndex = 0;
};

// The program's one language manager, set up and deleted by the application context.
extern LanguageManager* lmgr;

#endif

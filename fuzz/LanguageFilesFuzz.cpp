// The language files through the language manager, served from memory by the engine's file
// system: the input holds the language list, the phrase file every language shares and a label
// file, and its last byte a stored language choice. The manager must offer what the list holds
// (English alone without records), start with the stored choice where the list has it, switch to
// and store every other language, answer each phrase of the file as the file reads, and give each
// element of a dialog the text of its last label.
#include "ConstantLanguagePhrases.h"
#include "Context.h"
#include "FuzzEngine.h"
#include "FuzzSupport.h"
#include "IGUIDefinition.h"
#include "IniFile.h"
#include "LanguageManager.h"
#include "UnicodeCfgParser.h"
#include "utf8.h"

#include <IFileArchive.h>
#include <IFileSystem.h>
#include <IGUIEnvironment.h>
#include <IGUIStaticText.h>
#include <IReadFile.h>
#include <irrlicht.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <list>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

using namespace irr;

namespace {

const char* const languageRoot = "/vantrel-fuzz-languages";

// Answers the language files by their names' ends with the current input's parts.
class LanguageArchive : public io::IFileArchive {
 public:
  explicit LanguageArchive(io::IFileSystem* fileSystem)
      : fileSystem(fileSystem), list(fileSystem->createEmptyFileList("", false, false)) {}
  ~LanguageArchive() override { list->drop(); }

  io::IReadFile* createAndOpenFile(const io::path& name) override {
    const std::string path = name.c_str();
    if (path.rfind(languageRoot, 0) != 0) return nullptr;
    for (const auto& part : parts) {
      if (path.size() >= part.first.size() &&
          path.compare(path.size() - part.first.size(), part.first.size(), part.first) == 0)
        return fileSystem->createMemoryReadFile(const_cast<char*>(part.second.data()),
                                                static_cast<s32>(part.second.size()), name, false);
    }
    return nullptr;
  }
  io::IReadFile* createAndOpenFile(u32) override { return nullptr; }
  const io::IFileList* getFileList() const override { return list; }

  std::map<std::string, std::string> parts;

 private:
  io::IFileSystem* fileSystem;
  io::IFileList* list;
};

struct Engine {
  Engine() {
    device = createFuzzEngine();
    // The engine's file system keeps the archive without taking a reference.
    archive = new LanguageArchive(device->getFileSystem());
    device->getFileSystem()->addFileArchive(archive);
    context = new Context(device);
    // Every change of language writes the settings file through to the disk: a memory file
    // system keeps that cheap.
    const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    settingsPath = std::string(folder) + "/vantrel-language-fuzz-" + std::to_string(getpid()) + ".ini";
  }

  IrrlichtDevice* device;
  LanguageArchive* archive;
  Context* context;
  std::string settingsPath;
};

Engine& engine() {
  static Engine made;
  return made;
}

const FuzzSetUp engineSetUp([] { engine(); });

std::list<UnicodeCfgParser::Record> recordsOf(const std::string& bytes) {
  UnicodeCfgParser parser(2);
  parser.parse(convertUtf8ToWString(bytes));
  return parser.getResult();
}

class LabelledDialog : public IGUIDefinition {
 public:
  gui::IGUIElement* getElement(const std::string& id) const override {
    const auto found = elements.find(id);
    return found == elements.end() ? nullptr : found->second;
  }
  core::rect<s32> getSpecialRectangle(const std::string&) const override { return {}; }

  std::map<std::string, gui::IGUIElement*> elements;
};

void checkLanguages(const LanguageManager& manager, const std::string& list, unsigned stored) {
  std::vector<LanguageManager::LanguageDef> expected;
  for (const auto& record : recordsOf(list)) expected.push_back({convertWStringToUtf8String(record[0]), record[1]});
  if (expected.empty()) expected.push_back({"en", L"English"});
  if (manager.getLanguageCount() != expected.size()) fuzzFailure("other languages offered than the list holds");
  for (unsigned i = 0; i < expected.size(); ++i)
    if (manager.getLanguageDirectoryName(i) != expected[i].directoryName ||
        manager.getLanguageName(i) != expected[i].name)
      fuzzFailure("a language offered otherwise than listed");
  if (manager.getCurrentLanguageIndex() != (stored < expected.size() ? stored : 0))
    fuzzFailure("the stored choice was not taken");
}

void checkPhrases(const LanguageManager& manager, const std::string& phrases) {
  std::vector<ConstantLanguagePhrases::Phrase> pairs;
  for (const auto& record : recordsOf(phrases)) pairs.emplace_back(record[0], record[1]);
  const ConstantLanguagePhrases expected(pairs);
  for (const auto& pair : pairs)
    if (manager.getPhrases()->getPhrase(pair.first, {L"<1>"}, nullptr) !=
        expected.getPhrase(pair.first, {L"<1>"}, nullptr))
      fuzzFailure("a phrase answered otherwise than its file reads");
}

void checkLabels(LanguageManager& manager, const std::string& labels) {
  gui::IGUIEnvironment* env = engine().device->getGUIEnvironment();
  LabelledDialog dialog;
  std::map<std::string, std::wstring> expected;
  for (const char* id : {"title", "ok", ""}) {
    dialog.elements[id] = env->addStaticText(L"unset", core::recti(0, 0, 10, 10));
    expected[id] = L"unset";
  }
  for (const auto& record : recordsOf(labels)) {
    const std::string id = convertWStringToUtf8String(record[0]);
    if (expected.count(id)) expected[id] = record[1];
  }
  manager.applyLabels(&dialog, "dialog");
  for (const auto& element : dialog.elements)
    if (std::wstring(element.second->getText()) != expected[element.first])
      fuzzFailure("an element without its last label");
  env->clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const unsigned stored = input.ConsumeIntegral<uint8_t>();
  const std::string list = input.ConsumeRandomLengthString();
  const std::string phrases = input.ConsumeRandomLengthString();
  const std::string labels = input.ConsumeRemainingBytesAsString();
  Engine& files = engine();
  files.archive->parts = {{"/languages.cfg", list}, {"/phrases.bla", phrases}, {"/dialog.labels", labels}};
  IniFile settings;
  settings.set("", "langIndex", std::to_string(stored % 8));
  if (stored < 128 && !settings.save(files.settingsPath)) fuzzFailure("the stored language could not be written");

  LanguageManager manager(files.context, languageRoot, files.settingsPath, 0);
  checkLanguages(manager, list, stored < 128 ? stored % 8 : 0);
  checkPhrases(manager, phrases);
  checkLabels(manager, labels);
  // Each change writes the settings file: a few languages show it.
  for (unsigned i = 0; i < std::min(manager.getLanguageCount(), 4u); ++i) {
    const bool current = i == manager.getCurrentLanguageIndex();
    if (manager.changeLanguage(i) == current) fuzzFailure("a change to the current language, or none to another");
    if (manager.getCurrentLanguageIndex() != i) fuzzFailure("the language did not change");
    if (!current && IniFile(files.settingsPath).get("", "langIndex") != std::to_string(i))
      fuzzFailure("a choice not stored");
  }
  std::remove(files.settingsPath.c_str());
  return 0;
}

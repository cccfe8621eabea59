/*
 * Builds replay sensors from recordings and runs the form that picks one. createEditor lists the
 * folder, turns the names into a descriptor and gives it to the editor, so new recordings appear
 * only after OnScreenChanged builds the form again. setup edits a settings section in a modal
 * loop; loadSetupFromIni reads path and level from such a section, and Create uses the values last
 * loaded. The factory owns the editor, which stays null without a form style or device, and setup
 * then returns false.
 */
#include "LogFileSensorFactory.h"

#include "CommonIniEditor.h"
#include "Context.h"
#include "IModalContent.h"
#include "IModalScreenHost.h"
#include "IPanelNotices.h"
#include "IniFile.h"
#include "LogFileSensor.h"
#include "UnicodeCfgParser.h"
#include "hostedModalLoop.h"
#include "utf8.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include <irrlicht.h>

namespace {

ISensor::WarningLevel levelFromText(const std::string& text) {
  if (text == "GOOD") return ISensor::GOOD;
  if (text == "MAYBE_WRONG") return ISensor::MAYBE_WRONG;
  return ISensor::WRONG;
}

// The recording's settings form: the panels take what they consume first.
class LogFileFormScreen : public IModalContent {
 public:
  LogFileFormScreen(irr::gui::IGUIEnvironment* environment, IPanelNotices* panels, CommonIniEditor* editor)
      : environment(environment), panels(panels), editor(editor) {}

  void processEvent(const irr::SEvent& event) override {
    if (panels != nullptr && panels->processEvent(event)) return;
    editor->processEvent(event);
  }
  // The editor's visibility is the only end signal here, so cancelEdit on a screen change has to
  // hide the form for the loop to end.
  bool isDone() const override { return !editor->isVisible(); }
  void onScreenChange(bool) override { editor->cancelEdit(); }
  void draw() override {
    environment->drawAll();
    editor->render();
  }

 private:
  irr::gui::IGUIEnvironment* environment;
  IPanelNotices* panels;
  CommonIniEditor* editor;
};

}  // namespace

LogFileSensorFactory::LogFileSensorFactory(Context* context, const SensorDriverServices& hub,
                                           IIniEditorCustomization* formStyle, IModalScreenHost* screenHost)
    : context(context),
      panels(hub.panels),
      formStyle(formStyle),
      screenHost(screenHost),
      replayHost(hub.playback, hub.records, context->device) {
  createEditor();
}

LogFileSensorFactory::~LogFileSensorFactory() { delete editor; }

void LogFileSensorFactory::OnScreenChanged() {
  delete editor;
  // Cleared because createEditor can return early; the destructor would otherwise delete the old
  // editor twice.
  editor = nullptr;
  createEditor();
}

void LogFileSensorFactory::createEditor() {
  if (formStyle == nullptr || context->device == nullptr) return;
  const std::string folder = context->getPath("Logs/");
  editor = new CommonIniEditor(context, "", logFileSetupDescriptor(listRecordings(folder), folder), formStyle,
                               "Forwarding.hti");
}

void LogFileSensorFactory::loadSetupFromIni(IniFile* ini, const std::string& section) {
  path = context->getPath("Logs/" + ini->get(section, "fileName"));
  level = levelFromText(ini->get(section, "level"));
}

bool LogFileSensorFactory::setup(IniFile* ini, const std::string& section) {
  if (editor == nullptr || context->eventHub == nullptr) return false;
  editor->setSection(section);
  editor->edit(ini);
  LogFileFormScreen screen(context->device->getGUIEnvironment(), panels, editor);
  runModal(hostedModalLoop(context, screenHost, irr::video::SColor(0xFF808080)), screen);
  // Confirming is not enough: with no recordings the choice is an empty entry, and a section
  // without a file name counts as not set up.
  return editor->lastSuccess() && !ini->get(section, "fileName").empty();
}

ISensor* LogFileSensorFactory::Create() { return new LogFileSensor(path, &replayHost, level); }

std::vector<ISensorData::Type> LogFileSensorFactory::getSupportedDataTypes() {
  std::vector<ISensorData::Type> types;
  for (int t = 0; t < ISensorData::TYPE_COUNT; ++t) types.push_back(static_cast<ISensorData::Type>(t));
  return types;
}

bool isLogFileName(const std::string& name) {
  // For shorter names the unsigned size minus 4 would wrap, and substr throws on a start beyond
  // the end.
  if (name.size() < 4) return false;
  std::string extension = name.substr(name.size() - 4);
  // toupper is undefined for negative values other than EOF, which bytes above 127 can have as
  // plain char.
  for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return extension == ".DAT";
}

std::vector<std::string> listRecordings(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // A folder that cannot be opened yields an empty list; an error while advancing ends the walk
  // and keeps the names found so far.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!it->is_directory(error) && isLogFileName(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::wstring logFileSetupDescriptor(const std::vector<std::string>& recordings, const std::string& folder) {
  std::wstring choices;
  bool first = true;
  for (const std::string& name : recordings) {
    // The choices are separated by ";" once the form has read the field: such a name would split.
    if (name.find(';') != std::string::npos) continue;
    // Tied to first rather than to the position, because skipped names must not leave a separator:
    // "a.dat", "b;c.dat" and "d.dat" give two choices with one separator between them.
    if (!first) choices += L"\\;";
    choices += escapeForUnicodeCfgParser(convertUtf8ToWString(name));
    first = false;
  }
  return L"fileName,Choose LogFile: ," + choices + L",ONE_OF;" +
         L"level,Warning level indication: ,WRONG\\;MAYBE_WRONG\\;GOOD,ONE_OF;" + L"folder,Folder: ," +
         escapeForUnicodeCfgParser(convertUtf8ToWString(folder)) + L",NOT_EDITABLE;";
}

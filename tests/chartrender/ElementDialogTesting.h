#ifndef VANTREL_TEST_ELEMENTDIALOGTESTING_H
#define VANTREL_TEST_ELEMENTDIALOGTESTING_H

// The custom-element dialogs on the NULL driver, driven like a user drives them: a scripted user
// who works each settings form as it opens (typing, ticking, choosing, Ok or Cancel) through the
// events the dialog's own loop takes, over a navigation database in a temporary program home with
// the program's ten factories.

#include "AChartElementFactory.h"
#include "BeautifulCheckBox.h"
#include "CommonIniEditor.h"
#include "Context.h"
#include "ExtendedChart.h"
#include "HomePaths.h"
#include "IContextManagers.h"
#include "IEventHub.h"
#include "IPanelNotices.h"
#include "IniFile.h"
#include "TempDir.h"
#include "chartElementFactories.h"
#include "utf8.h"
#include "widgets/WidgetHarness.h"

#include <IGUIButton.h>
#include <IGUIListBox.h>
#include <IVideoDriver.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// One open form in the user's hands. Values are ini texts: a check box takes "1" or "0", a choice
// list the text of an entry.
class FormHand {
 public:
  FormHand(CommonIniEditor& form, std::deque<irr::SEvent>& events) : form(form), events(events) {}

  // Enters the value in the row of the key as its kind of row takes it.
  FormHand& set(const std::string& key, const std::string& value) {
    irr::gui::IGUIElement* element = form.getRowElement(row(key));
    switch (form.getType(row(key))) {
      case SetupValueType::BOOLEAN:
        static_cast<BeautifulCheckBox*>(element)->setChecked(value == "1");
        break;
      case SetupValueType::ONE_OF:
        choose(static_cast<irr::gui::IGUIListBox*>(element), value);
        break;
      default:
        // Typed: the form checks the text as it changes.
        element->setText(convertUtf8ToWString(value).c_str());
        events.push_back(guiEvent(irr::gui::EGET_EDITBOX_CHANGED, element));
    }
    return *this;
  }
  // What the row of the key shows, as the form would store it.
  std::string shown(const std::string& key) const {
    irr::gui::IGUIElement* element = form.getRowElement(row(key));
    switch (form.getType(row(key))) {
      case SetupValueType::BOOLEAN:
        return static_cast<BeautifulCheckBox*>(element)->isChecked() ? "1" : "0";
      case SetupValueType::ONE_OF: {
        auto* list = static_cast<irr::gui::IGUIListBox*>(element);
        return convertWStringToUtf8String(list->getListItem(static_cast<irr::u32>(list->getSelected())));
      }
      default:
        return convertWStringToUtf8String(element->getText());
    }
  }
  void ok() { events.push_back(guiEvent(irr::gui::EGET_BUTTON_CLICKED, form.getOkButton())); }
  void cancel() { events.push_back(guiEvent(irr::gui::EGET_BUTTON_CLICKED, form.getCancelButton())); }

  CommonIniEditor& form;

 private:
  int row(const std::string& key) const {
    for (int i = 0; i < form.getRowCount(); ++i)
      if (form.getKey(i) == key) return i;
    ADD_FAILURE() << "the form has no row " << key;
    return 0;
  }
  static void choose(irr::gui::IGUIListBox* list, const std::string& entry) {
    for (irr::u32 i = 0; i < list->getItemCount(); ++i)
      if (convertWStringToUtf8String(list->getListItem(i)) == entry) return list->setSelected(static_cast<irr::s32>(i));
    ADD_FAILURE() << "no entry " << entry;
  }
  static irr::SEvent guiEvent(irr::gui::EGUI_EVENT_TYPE type, irr::gui::IGUIElement* caller) {
    irr::SEvent event;
    event.EventType = irr::EET_GUI_EVENT;
    event.GUIEvent.EventType = type;
    event.GUIEvent.Caller = caller;
    event.GUIEvent.Element = nullptr;
    return event;
  }

  std::deque<irr::SEvent>& events;
};

// The event queue of the program as the dialog's loop sees it, filled by a script: whenever the
// queue runs dry, the next step acts on the form open at that moment. Every form a step met is
// recorded with its section and what each row showed when it met it.
class ScriptedUser : public IEventHub {
 public:
  using Values = std::vector<std::pair<std::string, std::string>>;
  struct MetForm {
    std::string section;
    std::map<std::string, std::string> shown;
  };

  ScriptedUser& then(const std::function<void(FormHand&)>& step) {
    steps.push_back(step);
    return *this;
  }
  ScriptedUser& confirm(const Values& values = {}) {
    return then([values](FormHand& hand) {
      for (const auto& value : values) hand.set(value.first, value.second);
      hand.ok();
    });
  }
  ScriptedUser& cancel() {
    return then([](FormHand& hand) { hand.cancel(); });
  }

  void addSubEventReceiver(irr::IEventReceiver*) override {}
  void removeSubEventReceiver(irr::IEventReceiver*) override {}
  bool isEventAvailable() override {
    CustomElementDialog* dialog = factory ? factory->getOpenDialog() : nullptr;
    CommonIniEditor* form = dialog ? dialog->getVisibleForm() : nullptr;
    if (events.empty() && !steps.empty() && form) {
      const std::function<void(FormHand&)> step = steps.front();
      steps.pop_front();
      FormHand hand(*form, events);
      met.push_back({form->getSection(), {}});
      for (int i = 0; i < form->getRowCount(); ++i) met.back().shown[form->getKey(i)] = hand.shown(form->getKey(i));
      step(hand);
    }
    return !events.empty();
  }
  irr::SEvent popEvent() override {
    const irr::SEvent event = events.front();
    events.pop_front();
    return event;
  }

  std::vector<std::string> sections() const {
    std::vector<std::string> names;
    for (const MetForm& form : met) names.push_back(form.section);
    return names;
  }

  // The factory whose dialog the user works.
  AChartElementFactory* factory = nullptr;
  std::vector<MetForm> met;
  std::deque<std::function<void(FormHand&)>> steps;
  std::deque<irr::SEvent> events;
};

// The panels as the dialogs tell them of changes and draw their layer.
class RecordingPanels : public IPanelNotices {
 public:
  void setMessage(const void*, const std::wstring&, int, int) override {}
  void removeMessage(const void*) override {}
  void onSensorsChanged() override {}
  bool processEvent(const irr::SEvent&) override { return false; }
  void showHelpPage(const std::string&) override {}
  void renderAfterGUI() override { ++layersDrawn; }
  void onChartChanged() override { ++chartChanges; }

  int chartChanges = 0;
  int layersDrawn = 0;
};

// Counts the system steps; a dialog left waiting by its script ends after 200 of them, as if the
// program were closed.
class CountedSteps : public IContextManagers {
 public:
  explicit CountedSteps(irr::IrrlichtDevice* device) : device(device) {}
  void serveStep() override {
    if (++count == 200) device->closeDevice();
  }
  void beginScreenChange() override {}
  void finishScreenChange() override {}
  void freeMemory() override {}

  irr::IrrlichtDevice* device;
  int count = 0;
};

class ElementDialogTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    std::filesystem::create_directory_symlink(sourceDir() + "/media", tmp.file("media"));
    tmp.write("data/data.ini", "");
    tmp.write("ChartData/.keep", "");
    context = std::make_unique<Context>(device);
    context->drawer = ui->skins->drawer.get();
    context->skin = ui->skin;
    context->pathResolver = &paths;
    context->recommendedButtonWidth = 160;
    context->recommendedButtonHeight = 60;
    context->eventHub = &user;
    steps.device = device;
    context->managers = &steps;
    ChartRenderServices dialogs;
    dialogs.notices = &panels;
    factories = makeChartElementFactories(context.get(), dialogs);
    for (const auto& factory : factories) table.push_back(factory.get());
    reopenChart();
  }
  void TearDown() override {
    chart.reset();
    ui->env->clear();
    context.reset();
    WidgetTest::TearDown();
  }

  // The database as the next program start finds it.
  void reopenChart() {
    chart.reset();
    ChartServices services;
    services.paths = &paths;
    services.factories = table;
    chart = std::make_unique<ExtendedChart>(true, nullptr, 1000, services);
  }
  AChartElementFactory* factory(IChartElement::Type type) {
    return static_cast<AChartElementFactory*>(table[static_cast<size_t>(type)]);
  }
  // Runs the type's dialog with the user's script.
  void edit(IChartElement::Type type, bool isNew, int index = 0, ChartPosition* position = nullptr) {
    user.factory = factory(type);
    factory(type)->edit(chart.get(), isNew, index, position);
    EXPECT_TRUE(user.steps.empty()) << "the dialog ended before the script";
    user.steps.clear();
  }
  // The dialog the user confirms without changing anything, for a type of one form.
  void createWithDefaults(IChartElement::Type type, ChartPosition* position = nullptr) {
    user.confirm();
    edit(type, true, 0, position);
  }
  std::string filePath(int index) const { return tmp.file("customElements/e" + std::to_string(index) + ".ini"); }
  bool stored(int index) const { return std::filesystem::exists(filePath(index)); }
  // The ini form stored for custom element index.
  IniFile storedIni(int index) const { return IniFile(filePath(index)); }
  template <typename Record>
  Record* element(int index) {
    return static_cast<Record*>(chart->getChartElement(index));
  }

  TempDir tmp;
  HomePaths paths{tmp.path()};
  ScriptedUser user;
  RecordingPanels panels;
  CountedSteps steps{nullptr};
  std::unique_ptr<Context> context;
  std::vector<std::unique_ptr<IChartElementFactory>> factories;
  // The factories by element type, as the database is given them.
  std::vector<IChartElementFactory*> table;
  std::unique_ptr<ExtendedChart> chart;
};

#endif

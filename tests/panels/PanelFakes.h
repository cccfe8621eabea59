/*
 * Fakes for panels, menu, manual, details, weather and terrain, which let a test read what was
 * called from a shared CallLog or from public fields. Settings travel from an ini section through
 * FakePanelFactory into the FakePanel it creates. The fakes hold the log by plain pointer and some
 * write to it when destroyed, so the log must outlive them.
 */
#ifndef VANTREL_TEST_PANELFAKES_H
#define VANTREL_TEST_PANELFAKES_H

#include "IDetailsPanel.h"
#include "IFISDataManager.h"
#include "IMainMenuPanel.h"
#include "IManualView.h"
#include "IPanel.h"
#include "IPanelFactory.h"
#include "ITerrainManager.h"
#include "ITerrainManagerFactory.h"
#include "IniFile.h"
#include "iniSection.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Calls in the order they happened, as "<who>.<what>".
struct CallLog {
  void add(const std::string& call) { calls.push_back(call); }
  // Counts whole entries: "over.zoom" does not match "over.zoom1". The cast lets tests compare
  // with plain int numbers.
  int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
  // The calls that end with the suffix, in order.
  std::vector<std::string> endingWith(const std::string& suffix) const {
    std::vector<std::string> found;
    // The length is compared first because the sizes are unsigned: for an entry shorter than the
    // suffix the subtraction would wrap to a huge position.
    for (const std::string& call : calls)
      if (call.size() >= suffix.size() && call.compare(call.size() - suffix.size(), suffix.size(), suffix) == 0)
        found.push_back(call);
    return found;
  }
  // Public so that tests can clear it between steps and compare it whole.
  std::vector<std::string> calls;
};

// A panel that logs every call under its label. Its section may set "Label", "PassesOn" (0: it
// consumes input) and "OnTopPasses" (the number of on-top passes after which it is done).
class FakePanel : public IPanel {
 public:
  FakePanel(std::string label, CallLog* log) : label(std::move(label)), log(log) {}
  // Makes the moment and order of deletion visible in the log.
  ~FakePanel() override { log->add(label + ".deleted"); }

  void OnPageChange() override { log->add(label + ".OnPageChange"); }
  void render(irr::core::rect<int> rect) override {
    log->add(label + ".render");
    lastRect = rect;
  }
  void renderPreview(irr::core::rect<int> rect) override {
    log->add(label + ".preview");
    // Kept apart from lastRect, so a preview does not overwrite where the panel was last drawn.
    previewRect = rect;
  }
  bool renderOnTop(int pass, const irr::core::rect<int>&) override {
    log->add(label + ".onTop" + std::to_string(pass));
    // True means done. With onTopPasses 2, pass 1 answers false and pass 2 true; with the default
    // 1, the first pass is enough.
    return pass >= onTopPasses;
  }
  bool processEvent(irr::SEvent event) override {
    log->add(label + ".event");
    // True lets the event go on to others, false consumes it.
    return passesOn;
  }
  std::string getName() override { return label; }
  void OnHideGUI() override { log->add(label + ".OnHideGUI"); }
  void OnChartChanged() override { log->add(label + ".OnChartChanged"); }
  void applyOptimizedSettings(OptimizedSettings profile) override {
    log->add(label + ".profile" + std::to_string(static_cast<int>(profile)));
  }
  // Leaves its trace in the ini instead of the log: the label under "runTime" shows which panel
  // wrote to which section.
  void applyCurrentConfiguration(IniFile* ini, const std::string& section) override { ini->set(section, "runTime", label); }
  void processPanelEvent(const std::string& name, const std::unordered_map<std::string, std::string>& params) override {
    // Of the parameters only "increment" is logged, appended to the name: a zoom with increment 1
    // reads "over.zoom1", while an event without it ends at its name.
    const auto increment = params.find("increment");
    log->add(label + "." + name + (increment == params.end() ? "" : increment->second));
  }

  std::string label;
  CallLog* log;
  bool passesOn = true;
  int onTopPasses = 1;
  irr::core::rect<int> lastRect;
  irr::core::rect<int> previewRect;
};

// Makes FakePanels from the section read last. The settings wait in the factory's fields between
// the two calls, so loadSetupFromIni must run before Create, or the panel gets the label and
// passes of an earlier section.
class FakePanelFactory : public IPanelFactory {
 public:
  FakePanelFactory(std::string name, CallLog* log) : name(std::move(name)), log(log) {}

  void loadSetupFromIni(IniFile* ini, std::string section) override {
    const IniFile::Section& keys = ini->getSection(section);
    // A section without a label is known by its own name, such as "P1". All three settings are
    // overwritten on each load, so none carries over from the section before.
    label = getFromIniSection(keys, "Label", section);
    passesOn = getFromIniSection(keys, "PassesOn", 1) != 0;
    onTopPasses = getFromIniSection(keys, "OnTopPasses", 1);
  }
  // Logged as "<name>.setup <section>"; the answer is confirmsSetup.
  bool setup(IniFile*, std::string section) override {
    log->add(name + ".setup " + section);
    return confirmsSetup;
  }
  IPanel* Create() override {
    // The caller takes over the panel; the factory keeps no pointer to it.
    auto* panel = new FakePanel(label, log);
    panel->passesOn = passesOn;
    panel->onTopPasses = onTopPasses;
    // Lets the panel be traced back to its kind; the pointer is good for as long as this factory
    // lives.
    panel->factory = this;
    return panel;
  }
  std::string getName() override { return name; }
  void renderPreview(irr::core::rect<int>) override {}

  std::string name;
  CallLog* log;
  std::string label;
  bool passesOn = true;
  int onTopPasses = 1;
  // A test sets this to false to play a set-up that was cancelled.
  bool confirmsSetup = true;
};

// A menu that leaves the panels the heights from top to bottom: FakeMenu(0, 600, &log) gives them
// 600 pixels. Both are public, so a test can change the page area later.
class FakeMenu : public IMainMenuPanel {
 public:
  FakeMenu(int top, int bottom, CallLog* log) : top(top), bottom(bottom), log(log) {}
  ~FakeMenu() override { log->add("menu.deleted"); }

  void OnPageChange() override {}
  void render(irr::core::rect<int> rect) override {
    log->add("menu.render");
    renderedOver = rect;
  }
  // Not logged, unlike a panel's events; a test sets passesOn to false to have the menu consume
  // input.
  bool processEvent(irr::SEvent) override { return passesOn; }
  std::string getName() override { return "Menu"; }
  void hideMenuWindows() override {}
  // The parameter hides the field of the same name, so this-> is needed to reach it.
  void setVisible(bool visible) override { this->visible = visible; }
  int getPageAreaTop() override { return top; }
  int getPageAreaBottom() override { return bottom; }
  void renderAfterGUI() override { log->add("menu.renderAfterGUI"); }
  void renderInMenuPreview() override {}
  void OnSensorChanged() override { log->add("menu.OnSensorChanged"); }
  void showAltimeterSettings() override { log->add("menu.showAltimeterSettings"); }

  int top;
  int bottom;
  CallLog* log;
  bool visible = true;
  bool passesOn = true;
  irr::core::rect<int> renderedOver;
};

// Names the help page it was asked to show.
class FakeManualView : public IManualView {
 public:
  // The file given at creation counts as the first page shown; gotoFile replaces it, so the field
  // holds the latest request.
  FakeManualView(irr::gui::IGUIEnvironment* environment, irr::gui::IGUIElement* parent,
                 const irr::core::rect<irr::s32>& rect, std::string file)
      : IManualView(environment, parent, -1, rect), page(std::move(file)) {}

  void gotoFile(const std::string& file) override { page = file; }
  void setStyleTextColor(irr::video::SColor) override {}
  void setFlexibleFont(FlexibleFont*) override {}

  std::string page;
};

// Closed until shown; a released left button closes it again.
class FakeDetails : public IDetailsPanel {
 public:
  // The pressed back button is what stands for "closed", so backPressed starts as true and
  // setChartElement opens the panel by passing false.
  explicit FakeDetails(CallLog* log) : log(log) {}
  void setChartElement(bool back, IChartElement*, int index) override {
    backPressed = back;
    log->add("details.show" + std::to_string(index));
  }
  bool getBackPressedState() override { return backPressed; }
  void OnPageChange() override {}
  void render(irr::core::rect<int>) override { log->add("details.render"); }
  bool processEvent(irr::SEvent event) override {
    if (event.EventType == irr::EET_MOUSE_INPUT_EVENT && event.MouseInput.Event == irr::EMIE_LMOUSE_LEFT_UP)
      backPressed = true;
    // Consumes every event, including those that do not close it.
    return false;
  }
  std::string getName() override { return "Details"; }
  void OnHideGUI() override { log->add("details.OnHideGUI"); }

  CallLog* log;
  bool backPressed = true;
};

struct FakeWeather : IFISDataManager {
  explicit FakeWeather(CallLog* log) : log(log) {}
  void update() override { log->add("weather.update"); }
  void OnChartChanged() override { log->add("weather.OnChartChanged"); }
  void OnScreenChanged() override { log->add("weather.OnScreenChanged"); }
  void processEvent(const irr::SEvent&) override { log->add("weather.event"); }
  std::string getWeatherAML(int index, const std::string& colourAttribute) override {
    // Looked up with find, because operator[] would add an empty report for each index asked
    // about. An element without reports gives an empty text, without the colour attribute.
    const auto found = reports.find(index);
    return found == reports.end() ? "" : found->second + colourAttribute;
  }
  CallLog* log;
  // The body of each element's reports; the colour attribute is appended.
  std::map<int, std::string> reports;
};

// Logs its update and otherwise does nothing: requests for images and heights get no answer, and
// the elevation is 0 everywhere.
struct FakeTerrain : ITerrainManager {
  explicit FakeTerrain(CallLog* log) : log(log) {}
  void Update() override { log->add("terrain.Update"); }
  void setPauseThreadRequest(bool) override {}
  void pauseThread(bool) override {}
  void dirtyCheck(bool) override {}
  void OnMustFreeMemory() override {}
  float getCurrentElevation(bool) override { return 0; }
  void requestTerrainImage(IPanel*, const ChartPosition&, const ChartPosition&, irr::video::IImage*) override {}
  void deleteTerrainImageRequestsFromCaller(IPanel*) override {}
  void requestHeightPoints(PointCall*) override {}
  CallLog* log;
};

struct FakeTerrainFactory : ITerrainManagerFactory {
  explicit FakeTerrainFactory(CallLog* log) : log(log) {}
  // Ignores the arguments and hands a new terrain to the caller on each call, logging to the
  // factory's own log.
  ITerrainManager* create(const std::string&, bool, int, int) override { return new FakeTerrain(log); }
  CallLog* log;
};

#endif

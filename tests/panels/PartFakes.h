#ifndef VANTREL_TEST_PARTFAKES_H
#define VANTREL_TEST_PARTFAKES_H

#include "IPageFrame.h"
#include "IPanelPages.h"
#include "IPanelReload.h"
#include "IniFile.h"
#include "PageLayout.h"
#include "PanelFakes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the panel manager's parts ask of their owner, without the manager: fake panels placed on
// pages, the current page, a menu or none, and a page area.
class FakePages : public IPanelPages {
 public:
  explicit FakePages(CallLog* log) : log(log) {}

  // A fake panel of the label on the page, from the stored section; it lives as long as the pages.
  FakePanel* place(const std::string& label, int page, int section, irr::core::rect<int> rect = {0, 0, 10, 10}) {
    panels.push_back(std::make_unique<FakePanel>(label, log));
    layout.notePage(page);
    layout.add(panels.back().get(), page, rect, section);
    return panels.back().get();
  }

  const PageLayout& getLayout() const override { return layout; }
  int getCurrentPage() const override { return currentPage; }
  IMainMenuPanel* getMainMenu() override { return menu; }
  int pageAreaTop() override { return 0; }
  int pageAreaBottom() override { return 600; }

  CallLog* log;
  PageLayout layout;
  int currentPage = 0;
  IMainMenuPanel* menu = nullptr;
  std::vector<std::unique_ptr<FakePanel>> panels;
};

// Logs what it is asked to make anew, with the layout's PanelCount it was handed.
class FakeReload : public IPanelReload {
 public:
  explicit FakeReload(CallLog* log) : log(log) {}
  void unload() override { log->add("reload.unload"); }
  void loadPanelSettingsFromIni(IniFile* ini, IProgressCallback*, bool, bool) override {
    log->add("reload.load " + ini->get("", "PanelCount"));
  }
  void OnScreenChanged(IniFile* ini) override { log->add("reload.rebuild " + ini->get("", "PanelCount")); }

  CallLog* log;
};

// Logs what a modal loop hands the pages, and passes each event on as the manager would.
class FakeFrame : public IPageFrame {
 public:
  explicit FakeFrame(CallLog* log) : log(log) {}
  bool processEvent(const irr::SEvent& event) override {
    log->add("frame.event");
    if (onEvent) onEvent(event);
    return true;
  }
  void Render() override { log->add("frame.Render"); }
  void RenderAfterGUI() override { log->add("frame.RenderAfterGUI"); }

  CallLog* log;
  std::function<void(const irr::SEvent&)> onEvent;
};

#endif

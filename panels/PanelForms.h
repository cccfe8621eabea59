#ifndef VANTREL_PANELFORMS_H
#define VANTREL_PANELFORMS_H

#include "IModalForms.h"
#include "LayoutEditorServices.h"
#include "PanelManagerServices.h"

#include <IEventReceiver.h>
#include <rect.h>

#include <string>

class Context;
class IPageFrame;
class MessageArea;
namespace irr {
namespace gui {
class IGUIButton;
class IGUIEnvironment;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// The modal work the panel manager runs for the screens and the panels: options forms over the
// pages' frame, the panel layout editor, and the offline manual with its window, built for the
// current screen size. Main thread only.
class PanelForms final : public IModalForms {
 public:
  // makeManualView: the manual's help-page view, none when empty; frame: the pages a form's loop
  // draws and the manual's loop routes to; layoutEditor: what the panel layout editor works with.
  PanelForms(Context* context, PanelManagerServices::ManualViewMaker makeManualView, MessageArea& messages,
             IPageFrame& frame, LayoutEditorServices layoutEditor);

  // The manual window (and its help-page view) for a screen of the size; hidden.
  void buildManualWindow(int width, int height);
  void removeManualWindow();
  // The manual's part of the routing: its Ok button closes it, and it keeps its place.
  void routeToManual(const irr::SEvent& event);

  bool runIniSetup(IniFile* ini, const std::string& section, const std::wstring& descriptor) override;
  // A screen change, pending or applied, closes the form unconfirmed.
  bool runIniEditor(IniEditor& editor) override;
  // Runs the panel layout editor; true when the user confirmed a new layout.
  bool selectPanelSettings() override;
  IManualView* getManualView() const override { return manualView; }
  void setManualVisible() override;
  bool isManualVisible() const override;
  // A modal loop until the manual is closed.
  void blockForManualExit() override;
  // A name that would leave media/amlDoc/ is refused.
  void gotoAMLManualPage(const std::string& page) const override;

 private:
  void hideManual();

  Context* context;
  PanelManagerServices::ManualViewMaker makeManualView;
  MessageArea& messages;
  IPageFrame& frame;
  LayoutEditorServices layoutEditor;
  irr::gui::IGUIEnvironment* gui;
  // The view of the offline manual's help pages; the GUI owns it.
  IManualView* manualView = nullptr;
  irr::core::rect<int> manualWindowRect;
  irr::gui::IGUIWindow* manualWindow = nullptr;
  irr::gui::IGUIButton* manualOkButton = nullptr;
  irr::gui::IGUIButton* savedBackButton = nullptr;
};

#endif

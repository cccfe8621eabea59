#ifndef VANTREL_IPAGECONTROL_H
#define VANTREL_IPAGECONTROL_H

#include "IMainMenuPanel.h"
#include "IPanel.h"
#include "IPanelDisplay.h"

#include <IEventReceiver.h>
#include <SColor.h>
#include <rect.h>

#include <string>
#include <unordered_map>

class IniFile;
class IProgressCallback;

// The pages of panels as the screens and panels drive them: the current page and the page area,
// the panel shown alone, the drawing of a frame outside the main loop, events and settings handed
// to every panel, the details page, and the reload of the stored layout.
class IPageControl : public IPanelDisplay {
 public:
  IMainMenuPanel* getMainMenu() override = 0;
  virtual int getCurrentPage() const = 0;
  virtual void nextPage() = 0;
  virtual void previousPage() = 0;
  // The page offset pages away from the current one, scaled into target.
  virtual void renderPagePreview(irr::core::rect<int> target, int offset) = 0;
  // The panel shown alone over the page area; null for none.
  virtual void setFullScreenPanel(IPanel* panel) = 0;
  virtual IPanel* getFullScreenPanel() const = 0;
  // The y range of a loaded panel at column x that no later panel of its page covers.
  virtual void getYOverlapFreeBoundaries(int& top, int& bottom, IPanel* panel, int x) const = 0;
  // The page area's top and the top of the menu's bottom bar.
  virtual int pageAreaTop() = 0;
  virtual int pageAreaBottom() = 0;
  // The lines along the edges of a panel that lie inside the page area.
  virtual void drawPanelSeperator(const irr::core::rect<int>& rect, irr::video::SColor colour) = 0;
  // Routes one event to the message box, the overlays, the manual, the main menu and the panels of
  // the current page, for a modal loop; true when nobody consumed it.
  virtual bool processEvent(const irr::SEvent& event) = 0;
  // The layers before and after the engine's GUI, for a frame drawn by a modal loop.
  virtual void Render() = 0;
  virtual void RenderAfterGUI() = 0;
  // The details page of the element, modally, until the user leaves it or the screen changes.
  virtual void showDetails(int elementIndex) = 0;
  virtual void emitPanelEvent(const std::string& name, const std::unordered_map<std::string, std::string>& params,
                              bool currentPageOnly) = 0;
  virtual void applyOptimizedSettings(IPanel::OptimizedSettings settings) = 0;
  virtual void requestNorthTrackUpChange(bool northUp) = 0;
  // Deletes the panels; then loads them anew from the stored layout (callback null: the standard one).
  virtual void unload() = 0;
  virtual void loadPanelSettingsFromIni(IniFile* ini, IProgressCallback* callback, bool initial, bool withFonts) = 0;
};

#endif

#ifndef VANTREL_IPAGECONTROL_H
#define VANTREL_IPAGECONTROL_H

#include "IMainMenuPanel.h"
#include "IPageFrame.h"
#include "IPanel.h"
#include "IPanelDisplay.h"
#include "IPanelEvents.h"
#include "IPanelReload.h"

#include <SColor.h>
#include <rect.h>

// The pages of panels as the screens and panels drive them: the current page and the page area,
// the panel shown alone and the details page; with the roles a taker may hold alone: the drawing
// of a frame outside the main loop (IPageFrame), events and settings handed to every panel
// (IPanelEvents) and the reload of the stored layout (IPanelReload).
class IPageControl : public IPanelDisplay, public IPageFrame, public IPanelEvents, public IPanelReload {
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
  // The details page of the element, modally, until the user leaves it or the screen changes.
  virtual void showDetails(int elementIndex) = 0;
};

#endif

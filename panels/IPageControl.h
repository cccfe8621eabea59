#ifndef VANTREL_IPAGECONTROL_H
#define VANTREL_IPAGECONTROL_H

#include "IPageFrame.h"
#include "IPanel.h"
#include "IPanelPages.h"
#include "IPanelReload.h"

#include <SColor.h>
#include <rect.h>

// The pages of panels as the screens and panels drive them: paging, the panel shown alone, the
// details page and the drawing along a panel's edges; with the roles a taker may hold alone: what
// the pages are (IPanelPages), the drawing of a frame outside the main loop (IPageFrame) and the
// reload of the stored layout (IPanelReload). Events and settings handed to every panel and the
// hiding of their GUI are the broadcast's (IPanelEvents, IPanelDisplay).
class IPageControl : public IPanelPages, public IPageFrame, public IPanelReload {
 public:
  virtual ~IPageControl() = default;
  virtual void nextPage() = 0;
  virtual void previousPage() = 0;
  // The page offset pages away from the current one, scaled into target.
  virtual void renderPagePreview(irr::core::rect<int> target, int offset) = 0;
  // The panel shown alone over the page area; null for none.
  virtual void setFullScreenPanel(IPanel* panel) = 0;
  virtual IPanel* getFullScreenPanel() const = 0;
  // The y range of a loaded panel at column x that no later panel of its page covers.
  virtual void getYOverlapFreeBoundaries(int& top, int& bottom, IPanel* panel, int x) const = 0;
  // The lines along the edges of a panel that lie inside the page area.
  virtual void drawPanelSeperator(const irr::core::rect<int>& rect, irr::video::SColor colour) = 0;
  // The details page of the element, modally, until the user leaves it or the screen changes.
  virtual void showDetails(int elementIndex) = 0;
};

#endif

#ifndef VANTREL_IPAGEFRAME_H
#define VANTREL_IPAGEFRAME_H

#include <IEventReceiver.h>

// The pages as a modal loop draws its frame over them: the routing of its events and the layers
// before and after the engine's GUI.
class IPageFrame {
 public:
  // Routes one event to the message box, the overlays, the manual, the main menu and the panels of
  // the current page, for a modal loop; true when nobody consumed it.
  virtual bool processEvent(const irr::SEvent& event) = 0;
  // The layers before and after the engine's GUI, for a frame drawn by a modal loop.
  virtual void Render() = 0;
  virtual void RenderAfterGUI() = 0;

 protected:
  ~IPageFrame() = default;
};

#endif

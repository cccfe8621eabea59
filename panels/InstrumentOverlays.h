#ifndef VANTREL_INSTRUMENTOVERLAYS_H
#define VANTREL_INSTRUMENTOVERLAYS_H

#include "IPanel.h"

#include <IEventReceiver.h>
#include <rect.h>

#include <memory>

class IModalForms;

// The two instruments the panel manager shows over everything when asked, the attitude indicator
// and the compass: their switches and the rectangles chosen by the user, the places they take
// while the manual shows and when made small, and the tap on them that makes them small or
// big again. The instruments are made by every load.
class InstrumentOverlays {
 public:
  // forms: whether the manual shows, which moves the overlays and shows them whatever their switch.
  explicit InstrumentOverlays(const IModalForms& forms);

  // The places for a screen of the size with the touch button height; both switched off.
  void layOut(int width, int height, int buttonHeight);
  // The instruments of a load, owned from then on; null for none.
  void setInstruments(IPanel* attitude, IPanel* compass);
  void removeInstruments();
  void setAttitudeIndicatorOverlay(bool on, irr::core::rect<int>* rect);
  void setCompassOverlay(bool on, irr::core::rect<int>* rect);
  // The instruments switched on, each in its current rectangle.
  void render();
  // The overlays' part of the routing; false when the event is consumed (a tap toggling small).
  bool routeEvent(const irr::SEvent& event);

 private:
  // One of the two instruments: the instrument, its switch and its rectangles chosen by the user,
  // while the manual shows and when small.
  struct Overlay {
    std::unique_ptr<IPanel> instrument;
    bool on = false;
    irr::core::rect<int> custom;
    irr::core::rect<int> manual;
    irr::core::rect<int> small;
  };

  const irr::core::rect<int>& currentRectangle(const Overlay& overlay) const;
  bool overlayHit(const Overlay& overlay, int x, int y) const;

  const IModalForms& forms;
  Overlay attitudeOverlay;
  Overlay compassOverlay;
  bool smallOverlays = false;
  bool pressedOnOverlay = false;
};

#endif

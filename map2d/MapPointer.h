#ifndef VANTREL_MAPPOINTER_H
#define VANTREL_MAPPOINTER_H

#include "ChartPosition.h"

#include <IEventReceiver.h>
#include <rect.h>
#include <vector2d.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

class Map2DView;

// Pointer and touch input on the map: panning with one pointer, the fling after a quick pan, the
// centring animation of a second tap, two-finger zoom and pan, the zoom strip, the long press,
// the return to following the aircraft 5 s after the last interaction, and the named panel events
// "gotoPos" and "zoom". Every pixel threshold is a share of the screen unit (the geometric mean of
// the screen's sides). Main thread only; the time comes from the time base.
class MapPointer {
 public:
  // What the map does for the pointer.
  struct Host {
    // A new tile pass once the view settled; postponing only moves the settle delay on.
    std::function<void()> requestRerender;
    std::function<void()> postponeRerender;
    // A press held still for more than 1 s, at this chart position: still held when the input of a
    // frame that began past the second was read.
    std::function<void(const ChartPosition&)> longPress;
    // A GUI element has the focus; a window is shown over the panels.
    std::function<bool()> guiFocused;
    std::function<bool()> windowVisible;
    std::function<void(const ChartPosition&)> setInterestingPoint;
    // The compass: every map to north up (true) or track up.
    std::function<void(bool northUp)> requestNorthTrackUp;
    // The lock button: toggles the lock against accidental changes of procedures.
    std::function<void()> toggleLock;
    // The row chosen in the elements under the crosshair goes back to the first.
    std::function<void()> clearSelectOffset;
    // A press at the screen point belongs to the selection list, which keeps the map from panning.
    std::function<bool(int x, int y)> overSelectionList;
  };

  // In free mode the map follows the aircraft again this long after the last interaction.
  static constexpr uint32_t RETURN_TO_FOLLOW_MS = 5000;

  MapPointer(Map2DView& view, Host host);

  // Handles a mouse event or a touch event (a user event, see IrrCompat.h); other events are left.
  void processEvent(const irr::SEvent& event);
  void processPanelEvent(const std::string& name, const std::unordered_map<std::string, std::string>& parameters);
  // Sets the zoom (pixels per metre), or multiplies it when relative; a zoom out of range is
  // refused. Finished asks for new tiles.
  void modifyZoom(double value, bool finished, bool relative);
  // The time-driven rules, once per frame at the end of the map's drawing, after the frame's input:
  // long press (judged at the time the loop read that input, frameInputSecs), centring, fling,
  // return to following. restartPending holds the return while a tile pass is about to begin.
  void tick(bool restartPending);
  // The frame lays out the zoom strip (screen pixels); empty while it is not shown.
  void setZoomStrip(const irr::core::rect<int>& strip) { zoomStrip = strip; }
  // The frame lays out the compass, lock and centre buttons (panel pixels; empty while not shown).
  void setControlAreas(const irr::core::rect<int>& compass, const irr::core::rect<int>& lock,
                       const irr::core::rect<int>& centre) {
    compassArea = compass;
    lockButtonArea = lock;
    centerButtonArea = centre;
  }
  void resetMouseStates();
  // A tap begun before a click elsewhere no longer counts.
  void disarmTap() { tapArmed = false; }

  // Milliseconds of the time base at the last interaction.
  uint32_t lastInteractionMillis = 0;
  bool flinging = false;
  bool centering = false;
  bool tapPending = false;
  bool pointerEnabled = true;
  bool pinchPanning = false;
  bool zoomDragging = false;
  irr::core::vector2d<double> panSpeed{0, 0};

 private:
  void touchEvent(int id, int x, int y, int action);
  void mouseEvent(const irr::SEvent::SMouseInput& mouse);
  // The compass and the centre button; true when the event belonged to them.
  bool compassOrCentreEvent(const irr::SEvent::SMouseInput& mouse, bool inCompass, bool inCentre);
  void lockEvent(const irr::SEvent::SMouseInput& mouse);
  // The zoom strip's rules; true when the event belonged to it.
  bool zoomStripEvent(const irr::SEvent::SMouseInput& mouse);
  void pressOnMap(int px, int py);
  void panEvent(const irr::SEvent::SMouseInput& mouse, int px, int py, bool insideMap);
  void pendingLongPress(const irr::SEvent::SMouseInput& mouse, bool insideMap);
  void updateMouseSpeed(int x, int y);
  void startCentering(const ChartPosition& target);
  void advanceCenteringOrFling();
  ChartPosition panOffset(irr::core::vector2d<int> from, irr::core::vector2d<int> to) const;
  void touched();
  void clearSelectOffset();

  Map2DView& view;
  Host host;
  double screenUnit;

  bool touchDown[2] = {false, false};
  irr::core::vector2d<int> touchPosition[2];
  irr::core::vector2d<int> pinchCenter;
  double pinchStartDistance = 0;
  double pinchStartZoom = 0;
  double pinchPanThresholdSq;

  irr::core::rect<int> zoomStrip{0, 0, 0, 0};
  irr::core::rect<int> compassArea{0, 0, 0, 0};
  irr::core::rect<int> lockButtonArea{0, 0, 0, 0};
  irr::core::rect<int> centerButtonArea{0, 0, 0, 0};
  bool compassPressed = false;
  bool lockPressed = false;
  bool centerPressed = false;
  bool zoomTapCandidate = false;
  double zoomTapTolerance;
  double zoomAtPress = 0;
  int zoomPressY = 0;

  irr::core::vector2d<int> pressPoint;
  double pressTime = 0;
  irr::core::vector2d<int> lastMovePoint{-1, -1};
  irr::core::vector2d<int> speedPoint;
  double speedTime = 0;
  bool tapArmed = false;
  ChartPosition flingStartOffset{0, 0};
  ChartPosition centeringStart{0, 0};
  ChartPosition centeringTarget{0, 0};
  double centeringStartTime = 0;
  double tapTime = 0;
  irr::core::vector2d<int> tapPoint;
  double tapToleranceSq;
};

#endif

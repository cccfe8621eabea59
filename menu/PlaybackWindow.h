#ifndef VANTREL_PLAYBACKWINDOW_H
#define VANTREL_PLAYBACKWINDOW_H

#include <IEventReceiver.h>
#include <rect.h>

#include <string>

class Context;
class ISensorPlayback;
namespace irr {
namespace gui {
class IGUIButton;
class IGUICheckBox;
class IGUIEditBox;
class IGUIScrollBar;
class IGUIStaticText;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// The playback window of the menu, which the replay of a recorded flight toggles from the
// calibration button: loop, stop, pause and play, slower and faster, and the position from 1 to
// 1000. The replay's state is the sensor hub's; the controls follow it every frame.
class PlaybackWindow {
 public:
  // sensors: the hub whose replay it controls; c: the context's dialog width.
  PlaybackWindow(Context* context, ISensorPlayback* sensors, const irr::core::rect<int>& area, int c);
  ~PlaybackWindow();
  PlaybackWindow(const PlaybackWindow&) = delete;
  PlaybackWindow& operator=(const PlaybackWindow&) = delete;

  irr::gui::IGUIWindow* getWindow() const { return window; }
  void toggle();
  // Every frame while a recording is replayed: position, loop and the pause button's text.
  void update();
  // True when the event came from one of its elements.
  bool processEvent(const irr::SEvent::SGUIEvent& event);

  // The speed after ">>" (faster) or "<<": doubled, or halved plus 0.1; above 0.9 cut to whole.
  static float nextSpeed(float speed, bool faster);
  // The first four characters of the speed as a stream writes it: 0.125 shows as "0.12".
  static std::wstring speedText(float speed);
  // The position 1 to 1000 of a play position 0 to 1, and back.
  static int positionOf(float playPosition);
  static float playPositionOf(int position);

  irr::gui::IGUICheckBox* getLoopBox() const { return loop; }
  irr::gui::IGUIButton* getStopButton() const { return stop; }
  irr::gui::IGUIButton* getPauseButton() const { return pause; }
  irr::gui::IGUIButton* getSlowerButton() const { return slower; }
  irr::gui::IGUIButton* getFasterButton() const { return faster; }
  irr::gui::IGUIStaticText* getSpeedText() const { return speed; }
  irr::gui::IGUIEditBox* getPositionBox() const { return positionBox; }
  irr::gui::IGUIScrollBar* getPositionBar() const { return positionBar; }

 private:
  void changeSpeed(bool faster);
  void seek(int position);

  ISensorPlayback* sensors;
  irr::core::rect<int> area;
  irr::gui::IGUIWindow* window;
  irr::gui::IGUICheckBox* loop;
  irr::gui::IGUIButton* stop;
  irr::gui::IGUIButton* pause;
  irr::gui::IGUIButton* slower;
  irr::gui::IGUIStaticText* speed;
  irr::gui::IGUIButton* faster;
  irr::gui::IGUIEditBox* positionBox;
  irr::gui::IGUIScrollBar* positionBar;
};

#endif

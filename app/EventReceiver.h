#ifndef VANTREL_EVENTRECEIVER_H
#define VANTREL_EVENTRECEIVER_H

#include "IEventHub.h"

#include <IEventReceiver.h>
#include <irrArray.h>
#include <rect.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class Context;
namespace irr {
class IrrlichtDevice;
namespace gui {
class IGUIButton;
}
namespace io {
class IFileSystem;
}
namespace video {
class IVideoDriver;
}
}  // namespace irr

// The program's receiver of engine events. It offers every event to its sub-receivers first, keeps
// the ones they leave in a bounded queue for the main loop and the modal loops, tracks keys and
// joysticks, and handles the global keys: Insert saves a screenshot, the platform back key clicks
// the registered back button. Every event that may change the screen (all but log texts and
// unchanged joystick states) asks for a redraw. Main thread only.
class EventReceiver : public irr::IEventReceiver, public IEventHub {
 public:
  EventReceiver(Context* context, int queueLimit);
  ~EventReceiver() override;
  EventReceiver(const EventReceiver&) = delete;
  EventReceiver& operator=(const EventReceiver&) = delete;

  bool OnEvent(const irr::SEvent& event) override;
  void addSubEventReceiver(irr::IEventReceiver* receiver) override;
  void removeSubEventReceiver(irr::IEventReceiver* receiver) override;

  bool isEventAvailable() override { return !queue.empty(); }
  // Both only while isEventAvailable().
  irr::SEvent getEvent() const { return queue.front(); }
  irr::SEvent popEvent() override;
  const std::deque<irr::SEvent>& getEventQueue() const { return queue; }
  void clear() { queue.clear(); }

  bool isKeyDown(irr::EKEY_CODE key) const { return key >= 0 && key < keyCount && keyDown[key]; }

  int getJoystickCount() const { return static_cast<int>(joystickInfos.size()); }
  irr::SJoystickInfo getJoystickInfo(int index) const { return joystickInfos[index]; }
  irr::SEvent::SJoystickEvent getJoystickStatus(int index) const { return joystickStates[index]; }
  uint32_t getLastJoystickUpdateTime(int index) const { return joystickChangeTimes[index]; }

  // The button the next release of the platform back key clicks (once); null for none.
  void setBackButton(irr::gui::IGUIButton* button) { backButton = button; }
  irr::gui::IGUIButton* getBackButton() const { return backButton; }

  // While a message is shown over this box, mouse events inside it stay queued for the program but
  // do not reach the engine's GUI. Null takes the box away.
  void setMessageOverlayBox(const irr::core::rect<int>* box);
  void setMessageOverlayVisible(bool visible) { overlayVisible = visible; }

 private:
  static constexpr int keyCount = irr::KEY_KEY_CODES_COUNT;

  void activateJoysticks();
  bool storeJoystickEvent(const irr::SEvent::SJoystickEvent& joystick);
  // True when the key event is consumed here.
  bool handleKey(const irr::SEvent::SKeyInput& key);
  bool handleBackKey();
  bool offerToSubReceivers(const irr::SEvent& event);
  void enqueue(const irr::SEvent& event);
  bool coveredByMessageOverlay(const irr::SEvent& event) const;

  Context* context;
  irr::IrrlichtDevice* device;
  std::deque<irr::SEvent> queue;
  size_t queueLimit;
  irr::core::array<irr::SJoystickInfo> joystickInfos;
  std::vector<irr::SEvent::SJoystickEvent> joystickStates;
  std::vector<uint32_t> joystickChangeTimes;
  std::vector<bool> keyDown;
  bool overlayVisible = true;
  bool overlayBoxSet = false;
  irr::core::rect<int> overlayBox;
  std::vector<irr::IEventReceiver*> subReceivers;
  irr::gui::IGUIButton* backButton = nullptr;
};

// Writes the frame buffer as "<n>.png" into the directory, n being the number of entries the
// engine lists for it (the parent entry included); a name already taken is never overwritten, the
// number counts on to a free one. Failures are not reported.
void saveScreenshot(const std::string& directory, irr::io::IFileSystem* fs, irr::video::IVideoDriver* driver);

// Whether two joystick states are equal in id, hat, buttons and all axes.
bool hlp_JoystickEventEquality(const irr::SEvent::SJoystickEvent* a, const irr::SEvent::SJoystickEvent* b);

#endif

#ifndef VANTREL_INPUTSYSTEM_H
#define VANTREL_INPUTSYSTEM_H

#include "IInput.h"
#include "IInvalidCharDetector.h"
#include "KeyboardDefinition.h"
#include "TouchKey.h"

#include <IEventReceiver.h>
#include <SColor.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace irr {
class IrrlichtDevice;
namespace gui {
class IGUIEnvironment;
class IGUIElement;
}  // namespace gui
namespace video {
class IVideoDriver;
}
}  // namespace irr

class ICommonAppContext;
class IniFile;
class KeyInput;

// Decides which text-input method is shown for the edit box that has the GUI focus, draws it with
// a change button that cycles through the methods, filters what is typed into number boxes,
// selects the whole text of a number box a quarter second after it was tapped, and ends editing on
// Enter (except in multi-line and terminal boxes). The kind of an edit box is its engine id
// (EditType). The methods, in order: the platform keyboard, one on-screen keyboard per
// definition, then the further methods handed in; the input system owns them all.
//
// It registers itself with the context's event hub, which offers it every event first; render()
// must be called once per frame by every loop that draws the GUI.
class InputSystem : public irr::IEventReceiver {
 public:
  InputSystem(ICommonAppContext* context, const std::vector<KeyboardDefinition>& keyboards,
              const std::string& changeButtonImage, std::vector<std::unique_ptr<IInput>> furtherMethods,
              bool platformInputPreferred);
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  void render();
  // True to pass the event on to the GUI.
  bool processEvent(const irr::SEvent& event);
  // True when the event was used up.
  bool OnEvent(const irr::SEvent& event) override { return !processEvent(event); }

  // The colour from "inputColor.R", ".G", ".B" and ".A" of the unnamed section; what is missing
  // or not a number counts as 0.
  void loadInputSettingsFromIni(const IniFile& settings);
  void setColor(irr::video::SColor color);
  irr::video::SColor getColor() const { return color; }
  void setChangeButtonLocation(const irr::core::rect<irr::s32>& rectangle);
  // When set, the platform keyboard also becomes the current method.
  void setPlatformDependentInputPreferred(bool preferred);
  bool isPlatformDependentInputPreferred() const;
  // Selects the text of the focused edit box as its kind asks, by posting key events.
  void handleEditBoxMarking();

  std::size_t getCurrentMethodIndex() const { return current; }
  IInput* getMethod(std::size_t index) const { return methods[index].get(); }
  std::size_t getMethodCount() const { return methods.size(); }
  bool isShown() const { return shown; }
  const TouchKey& getChangeButton() const { return *changeButton; }

  // Seconds after the release on a freshly focused box before its text is selected.
  static constexpr double markingDelay = 0.25;

 private:
  enum MarkingStep { IDLE = 0, FOCUSED = 1, RELEASED = 2 };

  bool qualifies(irr::gui::IGUIElement* focus) const;
  void show(irr::s32 editBoxId, bool wasShown);
  bool processMouseEvent(const irr::SEvent::SMouseInput& mouse);
  void processGUIEvent(const irr::SEvent::SGUIEvent& event);
  void cycleMethod();
  void filter(irr::gui::IGUIElement* editBox);

  ICommonAppContext* context;
  irr::IrrlichtDevice* device;
  irr::video::IVideoDriver* driver;
  irr::gui::IGUIEnvironment* environment;
  irr::video::SColor color;
  std::unique_ptr<TouchKey> changeButton;
  KeyInput* keyInput = nullptr;
  std::vector<std::unique_ptr<IInput>> methods;
  std::size_t current = 0;
  bool shown = false;
  bool pointerDown = false;
  MarkingStep markingStep = IDLE;
  double markingTime = 0.0;
  std::map<irr::s32, std::unique_ptr<IInvalidCharDetector>> filters;
};

#endif

#ifndef VANTREL_IINPUT_H
#define VANTREL_IINPUT_H

#include <IEventReceiver.h>
#include <SColor.h>

// A text-input method. Methods never change an edit box themselves: they post ordinary key events
// to the engine device, which hands them to the focused edit box.
class IInput {
 public:
  virtual ~IInput() = default;

  // Called every frame while the method is shown.
  virtual void render() = 0;
  // True when the event is to be passed on, false when the method used it up.
  virtual bool processEvent(const irr::SEvent& event) = 0;
  // The method is about to be shown.
  virtual void OnSelect() = 0;
  virtual void setColor(irr::video::SColor color) = 0;
  // The method is hidden.
  virtual void OnDeSelect() = 0;
  // Whether the method suits edit boxes of that kind (their engine id).
  virtual bool isPreferredInput(int editBoxId) = 0;
};

#endif

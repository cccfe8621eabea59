#ifndef VANTREL_BEAUTIFULGUIBUTTON_H
#define VANTREL_BEAUTIFULGUIBUTTON_H

#include "AggregateGUIElement.h"

// A button whose content is any aggregatable elements, laid out as an aggregate container, on the
// skin's button pane (pressed while held). A press that starts inside, stays inside the button's
// current rectangle and the one it had at the press, and ends there tells the parent with
// EGET_BUTTON_CLICKED, after the container's own handling of the release. So a list scrolled
// under the finger cancels the press.
class BeautifulGUIButton : public AggregateGUIElement {
 public:
  BeautifulGUIButton(irr::gui::IGUIEnvironment* environment, irr::f32 recommendedSpace, irr::f32 aspectRatio,
                     bool maintainAspectRatio, bool horizontal, bool scrollable, const ElementList& subElements,
                     const ElementList& activatedSubElements, irr::s32 id, void* data, irr::gui::IGUIElement* parent,
                     const irr::core::rect<irr::s32>& rectangle);

  bool isButtonPressed() const { return buttonPressed; }

  bool OnEvent(const irr::SEvent& event) override;
  void draw() override;

 private:
  // True when the release completed a click.
  bool trackPress(const irr::SEvent::SMouseInput& mouse);

  bool buttonPressed = false;
  irr::core::rect<irr::s32> pressRect{0, 0, 0, 0};
  irr::SEvent clickEvent;
};

#endif

#ifndef VANTREL_BEAUTIFULCHECKBOX_H
#define VANTREL_BEAUTIFULCHECKBOX_H

#include "BeautifulGUIText.h"

// A mesh text with a check box in front of it. A completed press (started inside, kept inside the
// current rectangle and the one at the press, released there) toggles it and tells the parent with
// EGET_CHECKBOX_CHANGED before the release itself goes on.
class BeautifulCheckBox : public BeautifulGUIText {
 public:
  BeautifulCheckBox(const wchar_t* text, irr::video::SColor color, irr::f32 italicGradient,
                    const irr::core::matrix4* transformation, bool centerHorizontally, bool centerVertically,
                    irr::gui::IGUIEnvironment* environment, irr::f32 recommendedSpace, irr::s32 id, irr::f32 scale,
                    void* data, irr::gui::IGUIElement* parent, const irr::core::rect<irr::s32>& rectangle);
  BeautifulCheckBox(const wchar_t* text, irr::f32 italicGradient, const irr::core::matrix4* transformation,
                    bool centerHorizontally, bool centerVertically, irr::gui::IGUIEnvironment* environment,
                    irr::f32 recommendedSpace, irr::s32 id, irr::f32 scale, void* data, irr::gui::IGUIElement* parent,
                    const irr::core::rect<irr::s32>& rectangle);

  bool isChecked() const { return checked; }
  // Sends no event.
  void setChecked(bool checked);
  bool isBoxPressed() const { return boxPressed; }
  // The box's square, in screen pixels.
  irr::core::rect<irr::s32> getBoxRect() const;

  bool OnEvent(const irr::SEvent& event) override;
  void draw() override;

 protected:
  irr::core::rect<irr::s32> textArea() const override;

 private:
  void prepareEvent();
  bool trackPress(const irr::SEvent::SMouseInput& mouse);

  bool checked = false;
  bool boxPressed = false;
  irr::core::rect<irr::s32> pressRect{0, 0, 0, 0};
  irr::SEvent changeEvent;
};

#endif

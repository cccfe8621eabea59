#ifndef VANTREL_NUMBEREDITBOX_H
#define VANTREL_NUMBEREDITBOX_H

#include <IGUIElement.h>

namespace irr {
namespace gui {
class IGUIButton;
class IGUIStaticText;
}  // namespace gui
}  // namespace irr

// A whole number between four step buttons ("--", "-", the number, "+", "++"), changed only by
// clicking them; one click is one step, and the buttons keep the value inside [min, max]. Each
// change made with the buttons is told to the parent with the GUI event type EGET_COUNT, the box
// as caller. Setting the value or the text directly neither clamps nor tells.
class NumberEditBox : public irr::gui::IGUIElement {
 public:
  NumberEditBox(irr::gui::IGUIEnvironment* environment, irr::gui::IGUIElement* parent, irr::s32 id,
                const irr::core::rect<irr::s32>& rectangle, irr::s32 min, irr::s32 max, irr::s32 largeStep,
                irr::s32 step, irr::s32 value, irr::s32 buttonWidth);
  ~NumberEditBox() override;
  NumberEditBox(const NumberEditBox&) = delete;
  NumberEditBox& operator=(const NumberEditBox&) = delete;

  irr::s32 getValue() const { return value; }
  void setValue(irr::s32 newValue);
  // Shows the text as given; the value becomes the integer it starts with (0 when none).
  void setText(const wchar_t* text) override;
  const wchar_t* getText() const override;

  // For restyling; the box keeps them.
  irr::gui::IGUIStaticText* getStaticText() const { return valueText; }
  irr::gui::IGUIButton* getLargeDecrementButton() const { return largeDecrement; }
  irr::gui::IGUIButton* getDecrementButton() const { return decrement; }
  irr::gui::IGUIButton* getLargeIncrementButton() const { return largeIncrement; }
  irr::gui::IGUIButton* getIncrementButton() const { return increment; }

  // The parent sees every event first; the box then handles its buttons' clicks and always
  // answers false.
  bool OnEvent(const irr::SEvent& event) override;

 private:
  void adoptChild(irr::gui::IGUIElement* child);
  // The step a click of the caller makes; false for any other caller.
  bool stepOf(const irr::gui::IGUIElement* caller, irr::s32& delta) const;
  void notifyParent();

  irr::s32 min;
  irr::s32 max;
  irr::s32 largeStep;
  irr::s32 step;
  irr::s32 value;
  irr::gui::IGUIStaticText* valueText;
  irr::gui::IGUIButton* largeDecrement;
  irr::gui::IGUIButton* decrement;
  irr::gui::IGUIButton* largeIncrement;
  irr::gui::IGUIButton* increment;
};

// A null parent stands for the GUI root. The parent holds the only reference; the pointer returned
// is not an owning one. Note the order: button width first here, id last.
NumberEditBox* addNumberEditBox(irr::gui::IGUIEnvironment* environment, irr::gui::IGUIElement* parent,
                                const irr::core::rect<irr::s32>& rectangle, irr::s32 buttonWidth, irr::s32 min,
                                irr::s32 max, irr::s32 largeStep, irr::s32 step, irr::s32 value, irr::s32 id);

#endif

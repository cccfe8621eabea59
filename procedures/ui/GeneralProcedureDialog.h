#ifndef VANTREL_GENERALPROCEDUREDIALOG_H
#define VANTREL_GENERALPROCEDUREDIALOG_H

#include <rect.h>

#include <string>

class Skin;
namespace irr {
namespace gui {
class IGUIButton;
class IGUIEditBox;
class IGUIElement;
class IGUIEnvironment;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// The values every new procedure of the procedure factories is flown with, as the general dialog
// edits them.
struct GeneralProcedureValues {
  double targetTurnRate = 2.5;  // degrees per second
  int targetGroundSpeed = 120;  // knots
  int positionToleranceFeet = 50;
  int altitudeToleranceFeet = 50;
};

// The full-screen window of the general procedure settings, built hidden for one screen: the turn
// rate, ground speed and the two tolerances in their boxes, Back, Help and Finish. The window is a
// child of the GUI root and is removed with this object.
class GeneralProcedureDialog {
 public:
  enum Box { TURN_RATE, GROUND_SPEED, POSITION_TOLERANCE, ALTITUDE_TOLERANCE, BOX_COUNT };

  // screen: the window's rectangle (0, 0, W, H); buttonHeight: the recommended one.
  GeneralProcedureDialog(irr::gui::IGUIEnvironment* gui, Skin* skin, const irr::core::rect<int>& screen,
                         int buttonHeight);
  ~GeneralProcedureDialog();
  GeneralProcedureDialog(const GeneralProcedureDialog&) = delete;
  GeneralProcedureDialog& operator=(const GeneralProcedureDialog&) = delete;

  // Every box shows its value.
  void show(const GeneralProcedureValues& values);
  // Takes the text of the changed box into the values when it is a number in the value's range. A
  // text that is no number gets the value in force back; an empty one, or a number outside the
  // range, stays as typed without changing the value. Returns the range the text missed ("" when
  // none was missed or the element is none of the boxes).
  std::wstring takeOver(irr::gui::IGUIElement* changed, GeneralProcedureValues& values);
  // The boxes whose text is not the value in force get it back.
  void showValuesInForce(const GeneralProcedureValues& values);

  irr::gui::IGUIWindow* getWindow() const { return window; }
  irr::gui::IGUIEditBox* getBox(Box box) const { return boxes[box]; }
  irr::gui::IGUIButton* getBackButton() const { return back; }
  irr::gui::IGUIButton* getHelpButton() const { return help; }
  irr::gui::IGUIButton* getFinishButton() const { return finish; }

 private:
  irr::gui::IGUIWindow* window;
  irr::gui::IGUIEditBox* boxes[BOX_COUNT] = {};
  irr::gui::IGUIButton* back = nullptr;
  irr::gui::IGUIButton* help = nullptr;
  irr::gui::IGUIButton* finish = nullptr;
};

#endif

#ifndef VANTREL_HOLDINGPROCEDUREDIALOG_H
#define VANTREL_HOLDINGPROCEDUREDIALOG_H

#include <rect.h>

class Skin;
namespace irr {
namespace gui {
class IGUIButton;
class IGUICheckBox;
class IGUIEditBox;
class IGUIElement;
class IGUIEnvironment;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// The full-screen window in which the pilot sets up a holding, built hidden for one screen: the
// inbound course and the leg length in their boxes, left or right turns, and Back, Help, Insert and
// Add Directly. The window is a child of the GUI root and is removed with this object.
class HoldingProcedureDialog {
 public:
  // screen: the window's rectangle (0, 0, W, H); buttonHeight: the recommended one.
  HoldingProcedureDialog(irr::gui::IGUIEnvironment* gui, Skin* skin, const irr::core::rect<int>& screen,
                         int buttonHeight);
  ~HoldingProcedureDialog();
  HoldingProcedureDialog(const HoldingProcedureDialog&) = delete;
  HoldingProcedureDialog& operator=(const HoldingProcedureDialog&) = delete;

  // The boxes show the course (whole degrees, truncated) and the leg length, the turns their side.
  void show(double course, double legLength, bool rightTurns);
  // The two turn boxes act as one pair: the one changed is chosen. False for another element.
  bool chooseTurns(irr::gui::IGUIElement* changed);
  // What the boxes hold: a number read from the front of each text (0 when there is none).
  double typedCourse() const;
  double typedLegLength() const;
  bool rightTurnsChosen() const;

  irr::gui::IGUIWindow* getWindow() const { return window; }
  irr::gui::IGUIEditBox* getCourseBox() const { return courseBox; }
  irr::gui::IGUIEditBox* getLegBox() const { return legBox; }
  irr::gui::IGUICheckBox* getLeftTurns() const { return leftTurns; }
  irr::gui::IGUICheckBox* getRightTurns() const { return rightTurns; }
  irr::gui::IGUIButton* getBackButton() const { return back; }
  irr::gui::IGUIButton* getHelpButton() const { return help; }
  irr::gui::IGUIButton* getInsertButton() const { return insert; }
  irr::gui::IGUIButton* getAddButton() const { return add; }

 private:
  irr::gui::IGUIWindow* window;
  irr::gui::IGUIEditBox* courseBox = nullptr;
  irr::gui::IGUIEditBox* legBox = nullptr;
  irr::gui::IGUICheckBox* leftTurns = nullptr;
  irr::gui::IGUICheckBox* rightTurns = nullptr;
  irr::gui::IGUIButton* back = nullptr;
  irr::gui::IGUIButton* help = nullptr;
  irr::gui::IGUIButton* insert = nullptr;
  irr::gui::IGUIButton* add = nullptr;
};

#endif

/*
 * Builds the window for setting up a holding and translates between its widgets and plain numbers.
 * The factory fills it with show, passes check box changes to chooseTurns while the window is
 * open, and reads the typed values when the pilot accepts. Nothing is validated or stored here:
 * the widgets themselves hold the state, and the caller judges the numbers.
 */
#include "HoldingProcedureDialog.h"

#include "Skin.h"
#include "convertTo.h"
#include "guiUtilities.h"

#include <IGUIButton.h>
#include <IGUICheckBox.h>
#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>

#include <cmath>

using namespace irr;
using core::rect;

namespace {

// The engine's edit-box ids that choose the input system's character filter.
constexpr s32 HOLDING_INTEGER_INPUT = -1;
constexpr s32 HOLDING_DECIMAL_INPUT = -2;

// The style is handed over in the button's id parameter; -1, the engine's default id, stands for
// no style, as on the Help button.
s32 holdingStyleOf(Skin* skin, const char* name) { return skin ? skin->getButtonStyle(name) : -1; }

// Right-aligned, so that each caption ends next to its box. The window owns the text, so no
// pointer is kept.
void caption(gui::IGUIEnvironment* gui, gui::IGUIWindow* window, const wchar_t* text, const rect<int>& area) {
  gui->addStaticText(text, area, false, false, window, -1, false)->setTextAlignment(gui::EGUIA_LOWERRIGHT,
                                                                                   gui::EGUIA_CENTER);
}

}  // namespace

HoldingProcedureDialog::HoldingProcedureDialog(gui::IGUIEnvironment* gui, Skin* skin, const rect<int>& screen,
                                               int buttonHeight) {
  // For an 800 by 480 screen and a button height of 40, Q is 200 and T is 175. The boxes then span
  // x from 405 to 595, and the four rows start at y 175, 220, 265 and 310.
  const int W = screen.getWidth(), H = screen.getHeight(), B = buttonHeight, Q = W / 4;
  const int T = H / 2 - (3 * B + 10) / 2;
  const int left = 2 * Q + 5, right = Q + W / 2 - 5;
  window = addFramelessWindow(gui, screen, WindowDragging::DRAGGABLE);
  caption(gui, window, L"Holding Course [°]: ", rect<int>(W / 8, T, 2 * Q - 5, T + B));
  courseBox = gui->addEditBox(L"", rect<int>(left, T, right, T + B), true, window, HOLDING_INTEGER_INPUT);
  caption(gui, window, L"Leg Length [NM]: ", rect<int>(W / 8, T + B + 5, 2 * Q - 5, T + 2 * B + 5));
  legBox = gui->addEditBox(L"", rect<int>(left, T + B + 5, right, T + 2 * B + 5), true, window, HOLDING_DECIMAL_INPUT);
  // Both boxes are created checked; show must run before the window is used so that just one of
  // them is.
  leftTurns = gui->addCheckBox(true, rect<int>(left, T + 2 * B + 10, right, T + 3 * B + 10), window, -1, L"Left Turns");
  rightTurns =
      gui->addCheckBox(true, rect<int>(left, T + 3 * B + 15, right, T + 4 * B + 15), window, -1, L"Right Turns");
  // The button row ends 10 pixels above the lower edge. At 800 by 480 the buttons span x 10 to
  // 199, 244 to 377, 422 to 555 and 600 to 790, with gaps of 45.
  const int top = H - 10 - B, bottom = H - 10;
  back = gui->addButton(rect<int>(10, top, 2 * W / 9 + W / 36, bottom), window, holdingStyleOf(skin, "cancellation"),
                        L"Back");
  help = gui->addButton(rect<int>(W / 3 - W / 36, top, 4 * W / 9 + W / 36, bottom), window, -1, L"Help");
  insert = gui->addButton(rect<int>(5 * W / 9 - W / 36, top, 6 * W / 9 + W / 36, bottom), window,
                          holdingStyleOf(skin, "confirmation"), L"Insert");
  add = gui->addButton(rect<int>(7 * W / 9 - W / 36, top, W - 10, bottom), window, holdingStyleOf(skin, "confirmation"),
                       L"Add Directly");
  // Visibility doubles as the sign that the dialog is running, which the factory's setup checks,
  // so the window must start hidden.
  window->setVisible(false);
}

// Removing the window takes its child widgets with it, so pointers obtained from the getters must
// not be used afterwards.
HoldingProcedureDialog::~HoldingProcedureDialog() { window->remove(); }

void HoldingProcedureDialog::show(double course, double legLength, bool right) {
  // The fraction is lost for good: a course of 47.8 shows as 47, and typedCourse returns 47 even
  // if the pilot leaves the box alone.
  courseBox->setText(convertToWString<long>(static_cast<long>(std::trunc(course))).c_str());
  legBox->setText(convertToWString<double>(legLength).c_str());
  rightTurns->setChecked(right);
  leftTurns->setChecked(!right);
}

// Both boxes are set from which one was clicked, not from its new state. Clicking the chosen box,
// which unchecks it, therefore checks it again, and the pair never ends up with none chosen.
bool HoldingProcedureDialog::chooseTurns(gui::IGUIElement* changed) {
  if (changed != leftTurns && changed != rightTurns) return false;
  rightTurns->setChecked(changed == rightTurns);
  leftTurns->setChecked(changed != rightTurns);
  return true;
}

double HoldingProcedureDialog::typedCourse() const { return convertWStringTo<double>(courseBox->getText()); }

// Text without a number reads as 0, which the factory refuses as a leg length.
double HoldingProcedureDialog::typedLegLength() const { return convertWStringTo<double>(legBox->getText()); }

bool HoldingProcedureDialog::rightTurnsChosen() const { return rightTurns->isChecked(); }

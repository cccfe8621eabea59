/*
 * Builds the window for the general settings and moves values between its edit boxes and a
 * GeneralProcedureValues that the caller owns. show fills the boxes, takeOver checks a changed box
 * and stores its number, and showValuesInForce brings the boxes back in line with the values. The
 * Box number ties it together: it indexes the edit boxes and selects the text, range and field in
 * the helpers. Tolerances are typed in whole feet, although their ranges are in metres.
 */
#include "GeneralProcedureDialog.h"

#include "Skin.h"
#include "convertTo.h"
#include "guiUtilities.h"
#include "procedureSettingsRanges.h"
#include "stringUtils.h"
#include "units.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>

#include <cmath>

using namespace irr;
using core::rect;

namespace {

// The engine's edit-box ids that choose the input system's character filter.
constexpr s32 INTEGER_INPUT = -1;
constexpr s32 DECIMAL_INPUT = -2;

gui::IGUIStaticText* caption(gui::IGUIEnvironment* gui, gui::IGUIWindow* window, const wchar_t* text,
                             const rect<int>& area, gui::EGUI_ALIGNMENT horizontal) {
  gui::IGUIStaticText* label = gui->addStaticText(text, area, false, false, window, -1, false);
  label->setTextAlignment(horizontal, gui::EGUIA_CENTER);
  return label;
}

// Without a skin the result is -1, the id that the unstyled Help button is given.
s32 styleOf(Skin* skin, const char* name) { return skin ? skin->getButtonStyle(name) : -1; }

// The default branch serves the altitude tolerance, here and in the other switches over Box; a new
// box would silently be treated as one unless it gets its own case.
std::wstring valueText(const GeneralProcedureValues& values, GeneralProcedureDialog::Box box) {
  switch (box) {
    case GeneralProcedureDialog::TURN_RATE: return convertToWString<double>(values.targetTurnRate);
    case GeneralProcedureDialog::GROUND_SPEED: return convertToWString<int>(values.targetGroundSpeed);
    case GeneralProcedureDialog::POSITION_TOLERANCE: return convertToWString<int>(values.positionToleranceFeet);
    default: return convertToWString<int>(values.altitudeToleranceFeet);
  }
}

// The whole feet a range of metres holds, as the pilot types them.
struct FeetRange {
  long lowest;
  long highest;
};
// Rounds inwards, so that both limits still lie inside the range of metres. 9260 m is about
// 30380.58 feet and gives 30380; 30381 feet would be about 9260.13 m, just outside.
FeetRange feetOf(const SettingRange& metres) {
  return {static_cast<long>(std::ceil(metres.lowest / units::METRES_PER_FOOT)),
          static_cast<long>(std::floor(metres.highest / units::METRES_PER_FOOT))};
}
std::wstring feetRange(const SettingRange& metres) {
  const FeetRange feet = feetOf(metres);
  return convertToWString<long>(feet.lowest) + L" and " + convertToWString<long>(feet.highest);
}
// Compares with the rounded feet and not with the metres, so the limits applied are the ones
// rangeText tells the pilot.
bool holdsFeet(const SettingRange& metres, double feet) {
  return feet >= feetOf(metres).lowest && feet <= feetOf(metres).highest;
}

std::wstring rangeText(GeneralProcedureDialog::Box box) {
  switch (box) {
    case GeneralProcedureDialog::TURN_RATE:
      return L"The turn rate lies between " + convertToWString<double>(TURN_RATE_RANGE.lowest) + L" and " +
             convertToWString<double>(TURN_RATE_RANGE.highest) + L" °/s.";
    case GeneralProcedureDialog::GROUND_SPEED:
      return L"The ground speed lies between " + convertToWString<double>(GROUND_SPEED_RANGE.lowest) + L" and " +
             convertToWString<double>(GROUND_SPEED_RANGE.highest) + L" kt.";
    case GeneralProcedureDialog::POSITION_TOLERANCE:
      return L"The position tolerance lies between " + feetRange(POSITION_TOLERANCE_RANGE) + L" feet.";
    default: return L"The altitude tolerance lies between " + feetRange(ALTITUDE_TOLERANCE_RANGE) + L" feet.";
  }
}

bool inRange(GeneralProcedureDialog::Box box, double value) {
  switch (box) {
    case GeneralProcedureDialog::TURN_RATE: return TURN_RATE_RANGE.holds(value);
    case GeneralProcedureDialog::GROUND_SPEED: return GROUND_SPEED_RANGE.holds(value);
    case GeneralProcedureDialog::POSITION_TOLERANCE: return holdsFeet(POSITION_TOLERANCE_RANGE, value);
    default: return holdsFeet(ALTITUDE_TOLERANCE_RANGE, value);
  }
}

// The casts to int lose nothing, because takeOver lets only whole numbers through for these three
// boxes. The range must be checked before, as nothing is checked here.
void store(GeneralProcedureValues& values, GeneralProcedureDialog::Box box, double value) {
  switch (box) {
    case GeneralProcedureDialog::TURN_RATE: values.targetTurnRate = value; break;
    case GeneralProcedureDialog::GROUND_SPEED: values.targetGroundSpeed = static_cast<int>(value); break;
    case GeneralProcedureDialog::POSITION_TOLERANCE: values.positionToleranceFeet = static_cast<int>(value); break;
    default: values.altitudeToleranceFeet = static_cast<int>(value); break;
  }
}

}  // namespace

// Positions are derived from the screen's width and the button height, with the top sixth of the
// width left free as a strip above the heading.
GeneralProcedureDialog::GeneralProcedureDialog(gui::IGUIEnvironment* gui, Skin* skin, const rect<int>& screen,
                                               int buttonHeight) {
  const int W = screen.getWidth(), H = screen.getHeight(), B = buttonHeight, T = W / 6;
  window = addFramelessWindow(gui, screen, WindowDragging::DRAGGABLE);
  caption(gui, window, L"General Settings (default values should be applicable for the most cases): ",
          rect<int>(10, T + 10, W - 10, T + B + 10), gui::EGUIA_CENTER);
  // Rows are one button height plus 10 apart. With a width of 1200 and a button height of 40, T is
  // 200, row 1 starts at 260 and row 2 at 310; the heading takes the place of row 0.
  const auto row = [&](int n) { return T + n * B + 10 * (n + 1); };
  caption(gui, window, L"Target TurnRate [°/s]:", rect<int>(10, row(1), W / 4, row(1) + B), gui::EGUIA_LOWERRIGHT);
  // The one box with the decimal filter, matching takeOver, which reads the turn rate as a double
  // and the others as integers.
  boxes[TURN_RATE] = gui->addEditBox(L"", rect<int>(W / 4 + 10, row(1), W / 2 - 10, row(1) + B), true, window,
                                     DECIMAL_INPUT);
  caption(gui, window, L"approx. GS [Kts]:", rect<int>(10, row(2), W / 4, row(2) + B), gui::EGUIA_LOWERRIGHT);
  boxes[GROUND_SPEED] = gui->addEditBox(L"", rect<int>(W / 4 + 10, row(2), W / 2 - 10, row(2) + B), true, window,
                                        INTEGER_INPUT);
  caption(gui, window, L"Tolerances: ", rect<int>(10, row(3), W / 4, row(3) + B), gui::EGUIA_UPPERLEFT);
  caption(gui, window, L"Pos. [feet]:", rect<int>(10, row(4), W / 6, row(4) + B), gui::EGUIA_LOWERRIGHT);
  boxes[POSITION_TOLERANCE] =
      gui->addEditBox(L"", rect<int>(W / 6 + 10, row(4), W / 3, row(4) + B), true, window, INTEGER_INPUT);
  caption(gui, window, L"Alt. [feet]:", rect<int>(W / 3 + 10, row(4), W / 2, row(4) + B), gui::EGUIA_LOWERRIGHT);
  boxes[ALTITUDE_TOLERANCE] =
      gui->addEditBox(L"", rect<int>(W / 2 + 10, row(4), 4 * W / 6, row(4) + B), true, window, INTEGER_INPUT);
  // The three buttons stand 10 above the lower edge, each a seventh of the width with a gap of the
  // same size between them.
  const int top = H - 10 - B;
  back = gui->addButton(rect<int>(W / 7, top, 2 * W / 7, H - 10), window, styleOf(skin, "cancellation"), L"Back");
  help = gui->addButton(rect<int>(3 * W / 7, top, 4 * W / 7, H - 10), window, -1, L"Help");
  finish = gui->addButton(rect<int>(5 * W / 7, top, 6 * W / 7, H - 10), window, styleOf(skin, "confirmation"),
                          L"Finish");
  // Built hidden; making it visible is left to the code that runs the dialog.
  window->setVisible(false);
}

// Removing the window takes its boxes and buttons with it, so pointers to them must not be used
// after this.
GeneralProcedureDialog::~GeneralProcedureDialog() { window->remove(); }

void GeneralProcedureDialog::show(const GeneralProcedureValues& values) {
  for (int box = 0; box < BOX_COUNT; ++box) boxes[box]->setText(valueText(values, static_cast<Box>(box)).c_str());
}

// Returns a text only for a number outside its range; values is then unchanged and the box keeps
// what was typed. In the ground speed box, 1200 gives the range text, 250 is stored, and letters
// are replaced by the speed in force. An element that is none of the boxes is ignored.
std::wstring GeneralProcedureDialog::takeOver(gui::IGUIElement* changed, GeneralProcedureValues& values) {
  int box = 0;
  while (box < BOX_COUNT && boxes[box] != changed) ++box;
  if (box == BOX_COUNT) return L"";
  const Box which = static_cast<Box>(box);
  const std::string text = convertWStringToUtf8String(boxes[box]->getText());
  // An emptied box is being typed into: nothing is taken yet.
  if (text.empty()) return L"";
  // This test comes before the conversion, so that text which is no number never reaches
  // convertStringTo.
  const bool number = which == TURN_RATE ? isADouble(text) : isAnInteger(text);
  if (!number) {
    boxes[box]->setText(valueText(values, which).c_str());
    return L"";
  }
  const double value = which == TURN_RATE ? convertStringTo<double>(text) : convertStringTo<int>(text);
  if (!inRange(which, value)) return rangeText(which);
  store(values, which, value);
  return L"";
}

// Boxes that already show the right text are not written to. The comparison is by text and not by
// number, so a box reading 0500 for a value of 500 is rewritten as 500.
void GeneralProcedureDialog::showValuesInForce(const GeneralProcedureValues& values) {
  for (int box = 0; box < BOX_COUNT; ++box) {
    const std::wstring inForce = valueText(values, static_cast<Box>(box));
    if (inForce != boxes[box]->getText()) boxes[box]->setText(inForce.c_str());
  }
}

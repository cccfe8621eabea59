/*
 * Lets the user edit the internal sensors' settings in a full-screen window that is built once,
 * kept hidden and shown by run. run fills the widgets from the section, drives a modal loop and
 * stores the settings when the edit is accepted. handleEvent turns each event into a Result, and
 * that Result ends the loop. The edit boxes are found by their settings key, so the same key
 * strings must appear in the layout, the default texts, the labels and the settings' number keys.
 */
#include "FlightStateIMUSetupScreen.h"

#include "CMBox.h"
#include "Context.h"
#include "FlightStateIMUSettings.h"
#include "IModalScreenHost.h"
#include "IPanelNotices.h"
#include "IniFile.h"
#include "LambdaModalContent.h"
#include "RotationEstimationRegistry.h"
#include "Skin.h"
#include "convertTo.h"
#include "guiUtilities.h"
#include "hostedModalLoop.h"
#include "iniSection.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUICheckBox.h>
#include <IGUIComboBox.h>
#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <sstream>

using namespace irr;

namespace {

// Edit boxes with these ids take integers only, or decimals only (the input system's filters).
constexpr s32 INTEGER_ENTRY = -1;
constexpr s32 DECIMAL_ENTRY = -2;
const video::SColor IMU_SETUP_GREY(255, 128, 128, 128);

// What a key's edit box shows while the section does not hold it.
const std::map<std::string, const wchar_t*>& absentTexts() {
  // fill walks this map and writes to the box of each key without a null test, so a key added here
  // needs an addField call in initScreenRelated.
  static const std::map<std::string, const wchar_t*> texts = {
      {"MaxAcc", L"1.0"},           {"gpsK", L"1.0"},          {"RollContribution", L"0.25"},
      {"slerpPerSecond", L"0.7"},   {"FallbackSpeed", L"120"}, {"AccSigma", L"0.33"},
      {"MagSigma", L"0.33"},        {"AngularSigma", L"1.5"},  {"restAccThreshhold", L".1"},
      {"restGyrThreshhold", L".24"}, {"autoCalibFactor", L"0.4"}, {"autoCalibRecoveryTime", L"36000"},
      {"timeout", L"2000"}};
  return texts;
}

// The names a refused value is told by.
const std::map<std::string, const wchar_t*>& labels() {
  // readFields looks names up with at, which throws for a missing key, so each key of numberKeys
  // needs an entry.
  static const std::map<std::string, const wchar_t*> names = {
      {"timeout", L"TimeOut [ms]"},
      {"slerpPerSecond", L"Gyro recovery [0,1]=[fast,slow]"},
      {"RollContribution", L"RollRate->TurnRate contrib. [0,1]"},
      {"FallbackSpeed", L"Fallback Cruising Speed [knots]"},
      {"AccSigma", L"Sigma [s] (Low pass): Acceleration"},
      {"MagSigma", L"Sigma [s] (Low pass): Magnetic Field"},
      {"AngularSigma", L"Sigma [s] (Low pass): Angular Velocity"},
      {"MaxAcc", L"Max. acc. [g]"},
      {"gpsK", L"GPS Sigma/T"},
      {"autoCalibFactor", L"AutoCalib factor"},
      {"restAccThreshhold", L"Rest threshholds: Acceleration"},
      {"restGyrThreshhold", L"Rest threshholds: Angular Velocity"},
      {"autoCalibRecoveryTime", L"AutoCalib min time [s]"}};
  return names;
}

// The stream's default format drops trailing zeros and keeps six significant digits: 1.0 becomes
// "1" and 0.25 stays "0.25".
std::wstring shown(double value) {
  std::wostringstream text;
  text << value;
  return text.str();
}

}  // namespace

// Builds the widgets at once, so context and its device must exist already; the factory checks
// both before it makes the screen.
FlightStateIMUSetupScreen::FlightStateIMUSetupScreen(Context* context, IModalScreenHost* host, IPanelNotices* panels,
                                                     const RotationEstimationRegistry& registry)
    : context(context), host(host), panels(panels), registry(registry) {
  initScreenRelated();
}

// The widgets belong to the window's tree, so removing the window is enough; the other pointers
// are not owned.
FlightStateIMUSetupScreen::~FlightStateIMUSetupScreen() {
  if (window) window->remove();
}

// Returns null for an unknown key. The search uses find because indexing the map would insert an
// entry.
gui::IGUIElement* FlightStateIMUSetupScreen::getField(const std::string& key) const {
  if (key == "UseGPSFilter") return gpsFilter;
  if (key == "lmodeSelected") return modeList;
  const auto found = fields.find(key);
  return found == fields.end() ? nullptr : found->second;
}

void FlightStateIMUSetupScreen::addLabel(const wchar_t* text, const core::rect<s32>& rect, bool centred) {
  gui::IGUIStaticText* label =
      context->getIrrlichtDevice()->getGUIEnvironment()->addStaticText(text, rect, false, true, window, -1, false);
  label->setTextAlignment(centred ? gui::EGUIA_CENTER : gui::EGUIA_LOWERRIGHT, gui::EGUIA_CENTER);
}

// The element id selects the input filter, so it cannot serve to tell the boxes apart; the map
// does that by key.
void FlightStateIMUSetupScreen::addField(const std::string& key, const core::rect<s32>& rect, bool decimal) {
  fields[key] = context->getIrrlichtDevice()->getGUIEnvironment()->addEditBox(
      L"", rect, true, window, decimal ? DECIMAL_ENTRY : INTEGER_ENTRY);
}

// The position of an entry is the stored lmodeSelected value, so the order must not change. With n
// estimators, 0 is automatic, 1 to n are the gyro combinations, n+1 to 2n the plain estimators,
// and 2n+1 and 2n+2 the last two. For n = 13 that makes 29 entries, 0 to 28.
void FlightStateIMUSetupScreen::addModeList(const core::rect<s32>& rect) {
  modeList = context->getIrrlichtDevice()->getGUIEnvironment()->addComboBox(rect, window, -1);
  modeList->addItem(L"automatic");
  const int n = registry.getCount();
  for (int i = 0; i < n; ++i)
    modeList->addItem((L"gyro+(" + convertUtf8ToWString(registry.get(i)->getName()) + L")").c_str());
  for (int i = 0; i < n; ++i) modeList->addItem(convertUtf8ToWString(registry.get(i)->getName()).c_str());
  modeList->addItem(L"Particle-like filter");
  modeList->addItem(L"DeltaRotations");
}

// Lays out the rows from the current screen size and leaves the window hidden. Calling it again
// without removing the old window first would leave that window in the GUI tree.
void FlightStateIMUSetupScreen::initScreenRelated() {
  IrrlichtDevice* device = context->getIrrlichtDevice();
  gui::IGUIEnvironment* environment = device->getGUIEnvironment();
  const core::dimension2du size = device->getVideoDriver()->getScreenSize();
  const s32 W = static_cast<s32>(size.Width), H = static_cast<s32>(size.Height);
  screen = core::rect<s32>(0, 0, W, H);
  // The last row of fields ends at 10r+45 and the buttons begin at H-10-r, so 11r+65 must fit in H
  // with a gap of 10 between them. For H = 725 and a recommended button height of 50, r is min(60,
  // 75) = 60: the fields end at 645 and the buttons start at 655.
  const int r = std::min((H - 65) / 11, (3 * context->getRecommendedButtonHeight()) / 2);
  rowHeight = r;
  // Turns a share of the width into pixels, rounding down: at(0.1875) is 240 for a width of 1280.
  const auto at = [W](double share) { return static_cast<s32>(share * W); };
  const auto box = [](s32 left, s32 top, s32 right, s32 bottom) { return core::rect<s32>(left, top, right, bottom); };

  window = addFramelessWindow(environment, screen, WindowDragging::DRAGGABLE);
  environment->addStaticText(L"Settings for internal sensors (do not apply if external sensors are in use):",
                             box(10, 10, W - 10, r + 10), false, true, window, -1, false);
  addLabel(L"TimeOut [ms]: ", box(10, 2 * r + 10, at(0.1875), 3 * r + 10), false);
  addField("timeout", box(at(0.1875), 2 * r + 10, at(0.375), 3 * r + 10), false);
  addLabel(L"Mode: ", box(at(0.375) + 10, 2 * r + 10, at(0.5), 3 * r + 10), false);
  addModeList(box(at(0.5), 2 * r + 10, W - 10, 3 * r + 10));
  addLabel(L"Acceleration:", box(at(0.25), 3 * r + 15, at(0.5), 4 * r + 15), true);
  addLabel(L"Magnetic Field:", box(at(0.5), 3 * r + 15, at(0.75), 4 * r + 15), true);
  addLabel(L"Angular Velocity:", box(at(0.75), 3 * r + 15, W - 10, 4 * r + 15), true);
  addLabel(L"Sigma [s] (Low pass):", box(10, 4 * r + 20, at(0.25), 5 * r + 20), true);
  addField("AccSigma", box(at(0.25) + 5, 4 * r + 20, at(0.5) - 5, 5 * r + 20), true);
  addField("MagSigma", box(at(0.5) + 5, 4 * r + 20, at(0.75) - 5, 5 * r + 20), true);
  addField("AngularSigma", box(at(0.75) + 5, 4 * r + 20, W - 10, 5 * r + 20), true);
  addLabel(L"Rest threshholds:", box(10, 5 * r + 25, at(0.25), 6 * r + 25), true);
  addField("restAccThreshhold", box(at(0.25) + 5, 5 * r + 25, at(0.5) - 5, 6 * r + 25), true);
  // The column under the magnetic field stays empty in this row, as there is no rest threshold for
  // it.
  addField("restGyrThreshhold", box(at(0.75) + 5, 5 * r + 25, W - 10, 6 * r + 25), true);
  addLabel(L"Fallback Cruising Speed [knots]: ", box(10, 6 * r + 30, at(0.375), 7 * r + 30), false);
  // The box takes integers only, although readFields converts its text as a double.
  addField("FallbackSpeed", box(at(0.375) + 5, 6 * r + 30, at(0.5), 7 * r + 30), false);
  addLabel(L"Gyro recovery [0,1]=[fast,slow]: ", box(10, 7 * r + 35, at(0.375), 8 * r + 35), false);
  addField("slerpPerSecond", box(at(0.375) + 5, 7 * r + 35, at(0.5), 8 * r + 35), true);
  addLabel(L"RollRate->TurnRate contrib. [0,1]: ", box(at(0.5) + 10, 7 * r + 35, at(0.875), 8 * r + 35), false);
  addField("RollContribution", box(at(0.875), 7 * r + 35, W - 10, 8 * r + 35), true);
  gpsFilter = environment->addCheckBox(false, box(10, 8 * r + 40, (3 * W) / 10, 9 * r + 40), window, -1, L"GPS Filter:");
  addLabel(L"Max. acc. [g]: ", box(W / 5, 8 * r + 40, (2 * W) / 5, 9 * r + 40), false);
  addField("MaxAcc", box((2 * W) / 5, 8 * r + 40, (3 * W) / 5, 9 * r + 40), true);
  addLabel(L"GPS Sigma/T: ", box((3 * W) / 5, 8 * r + 40, (4 * W) / 5, 9 * r + 40), false);
  addField("gpsK", box((4 * W) / 5, 8 * r + 40, W - 10, 9 * r + 40), true);
  addLabel(L"AutoCalib factor:", box(10, 9 * r + 45, W / 4 - 5, 10 * r + 45), true);
  addField("autoCalibFactor", box(W / 4 + 5, 9 * r + 45, W / 2 - 5, 10 * r + 45), true);
  addLabel(L"AutoCalib min time [s]:", box(W / 2 + 5, 9 * r + 45, (3 * W) / 4 - 5, 10 * r + 45), true);
  addField("autoCalibRecoveryTime", box((3 * W) / 4 + 5, 9 * r + 45, W - 10, 10 * r + 45), true);
  const s32 cancelStyle = context->skin ? context->skin->getButtonStyle("cancellation") : -1;
  const s32 confirmStyle = context->skin ? context->skin->getButtonStyle("confirmation") : -1;
  // The buttons fill the second, fourth and sixth sevenths of the width, which leaves equal gaps
  // between them.
  cancelButton = environment->addButton(box(W / 7, H - 10 - r, (2 * W) / 7, H - 10), window, cancelStyle, L"Cancel");
  helpButton = environment->addButton(box((3 * W) / 7, H - 10 - r, (4 * W) / 7, H - 10), window, -1, L"Help");
  okButton = environment->addButton(box((5 * W) / 7, H - 10 - r, (6 * W) / 7, H - 10), window, confirmStyle, L"Ok");
  window->setVisible(false);
}

// Removing the window destroys the widgets, so the field map is emptied before the rebuild, which
// also replaces the other widget pointers. Typed text is not carried over, and the new window is
// hidden.
void FlightStateIMUSetupScreen::onScreenChanged() {
  if (window) window->remove();
  window = nullptr;
  fields.clear();
  initScreenRelated();
}

// Shows the section's values in the widgets. UseGPSFilter, MaxAcc and gpsK are also written to
// settings here, before the user has accepted anything; the other values reach settings through
// readFields.
void FlightStateIMUSetupScreen::fill(const IniFile& ini, const std::string& section, FlightStateIMUSettings& settings) {
  const auto has = [&](const char* key) { return ini.isAvailable(section, key); };
  const auto text = [&](const char* key) { return ini.get(section, key); };
  settings.UseGPSFilter = getFromIniSection(ini, section, "UseGPSFilter", true);
  gpsFilter->setChecked(settings.UseGPSFilter);
  settings.MaxAcc = getFromIniSection(ini, section, "MaxAcc", 1.0);
  settings.gpsK = getFromIniSection(ini, section, "gpsK", 1.0);
  for (const auto& entry : absentTexts()) {
    const char* key = entry.first.c_str();
    std::wstring value = has(key) ? convertUtf8ToWString(text(key)) : entry.second;
    // These two show the parsed number and not the stored text, so a stored "1.50" appears as
    // "1.5".
    if (entry.first == "MaxAcc" && has(key)) value = shown(settings.MaxAcc);
    if (entry.first == "gpsK" && has(key)) value = shown(settings.gpsK);
    fields[entry.first]->setText(value.c_str());
  }
  // Automatic is chosen first and stays when the stored index lies outside the list: with 29
  // entries 28 is accepted, while 29 or -1 is not.
  modeList->setSelected(0);
  const int entry = getFromIniSection(ini, section, "lmodeSelected", 0);
  if (entry >= 0 && entry < static_cast<int>(modeList->getItemCount())) modeList->setSelected(entry);
}

// Blocks until the user decides, and returns true only for an accepted edit. ini must not be null,
// as it is dereferenced without a test.
bool FlightStateIMUSetupScreen::run(IniFile* ini, const std::string& section, FlightStateIMUSettings& settings) {
  window->setVisible(true);
  // The host's back button is tied to Cancel, so leaving that way discards the edit.
  if (host) host->setBackButton(cancelButton);
  fill(*ini, section, settings);
  Result result = Result::RUNNING;
  LambdaModalContent setup;
  setup.onEvent = [this, &result, &settings](const SEvent& event) { result = handleEvent(event, settings); };
  setup.onUpdate = [this] {
    // The window was made draggable, so each update puts it back over the whole screen.
    window->setRelativePosition(screen);
    window->updateAbsolutePosition();
  };
  setup.done = [&result] { return result != Result::RUNNING; };
  // Any reported change cancels the edit, whether it was applied or not.
  setup.onChange = [&result](bool) { result = Result::CANCELLED; };
  setup.onDraw = [this] {
    context->getIrrlichtDevice()->getGUIEnvironment()->drawAll();
    // Drawn after the GUI environment so that the host's input lies on top of the window.
    if (host) host->renderInput();
  };
  runModal(hostedModalLoop(context, host, IMU_SETUP_GREY), setup);
  // Still running means that the loop ended without a decision; nothing is stored and the window
  // is not touched again.
  if (result == Result::RUNNING) return false;
  if (result == Result::ACCEPTED) settings.store(*ini, section);
  window->setVisible(false);
  return result == Result::ACCEPTED;
}

// Returns RUNNING for whatever should keep the screen open, including an OK with a refused value.
// The panels see each event first, GUI event or not.
FlightStateIMUSetupScreen::Result FlightStateIMUSetupScreen::handleEvent(const SEvent& event,
                                                                         FlightStateIMUSettings& settings) {
  if (panels) panels->processEvent(event);
  if (event.EventType != EET_GUI_EVENT) return Result::RUNNING;
  const SEvent::SGUIEvent& g = event.GUIEvent;
  // The switch affects the box alone: readFields still reads and checks a disabled MaxAcc.
  if (g.EventType == gui::EGET_CHECKBOX_CHANGED && g.Caller == gpsFilter)
    fields["MaxAcc"]->setEnabled(gpsFilter->isChecked());
  if (g.EventType != gui::EGET_BUTTON_CLICKED) return Result::RUNNING;
  if (g.Caller == cancelButton) return Result::CANCELLED;
  // No return is needed after the help page, since the next test answers RUNNING for a caller
  // other than OK.
  if (g.Caller == helpButton && panels) panels->showHelpPage("Accuracy.hti");
  if (g.Caller != okButton) return Result::RUNNING;
  // readFields writes values as it goes, so it works on a copy; a refusal halfway through then
  // leaves settings unchanged.
  FlightStateIMUSettings edited = settings;
  if (!readFields(edited)) return Result::RUNNING;
  settings = edited;
  return Result::ACCEPTED;
}

// Stops at the first refused number and names it in a message box, so several bad values are
// reported one per press of OK. The limits themselves are allowed values.
bool FlightStateIMUSetupScreen::readFields(FlightStateIMUSettings& edited) {
  for (const FlightStateIMUSettings::NumberKey& key : FlightStateIMUSettings::numberKeys()) {
    const std::wstring text = fields[key.key]->getText();
    const double value = key.key == std::string("timeout") ? convertWStringTo<int>(text) : convertWStringTo<double>(text);
    if (value < key.minimum || value > key.maximum) {
      const std::wstring reason = L"\"" + std::wstring(labels().at(key.key)) + L"\" must lie between " +
                                  shown(key.minimum) + L" and " + shown(key.maximum) + L".";
      new CMBox(context->getIrrlichtDevice(), reason, 0.5f, 0.5f, L"OK", nullptr, -1, -1, true, gui::EGUIA_CENTER,
                gui::EGUIA_CENTER);
      return false;
    }
    // key.value is a pointer to a member, which lets one loop fill the different number fields of
    // the settings.
    edited.*key.value = value;
  }
  edited.UseGPSFilter = gpsFilter->isChecked();
  edited.lmodeSelected = modeList->getSelected();
  return true;
}

/*
 * Serves the profiles' questions, messages and sensor probes through the application's dialogs and
 * through callbacks that may be unset. Without a skin the choice dialog falls back to a black
 * background.
 */
#include "ProfileEnvironment.h"

#include "CMBox.h"
#include "ChooseFromListDialog.h"
#include "Context.h"
#include "Skin.h"
#include "guiUtilities.h"

using namespace irr;

int ProfileEnvironment::chooseFromList(const std::wstring& title, const std::vector<std::wstring>& items) {
  std::vector<s32> styles(items.size(), -1);
  // The last item gets the cancellation style, so callers put Cancel last: three items give -1, -1
  // and that style. An empty list has no last item to style.
  if (!styles.empty() && context->skin) styles.back() = context->skin->getButtonStyle("cancellation");
  const video::SColor background = context->skin ? context->skin->getColor("bg") : video::SColor(255, 0, 0, 0);
  return startChooseFromListDialog(context->getIrrlichtDevice(), styles, items, title, 5, 0, background, true);
}

void ProfileEnvironment::showMessage(const std::wstring& text) {
  // The box belongs to the GUI tree and removes itself when closed.
  new CMBox(context->getIrrlichtDevice(), text, 0.75f, 0.75f, L"OK", nullptr, -1, -1, true, gui::EGUIA_CENTER,
            gui::EGUIA_CENTER);
}

void ProfileEnvironment::showState(const std::wstring& text) {
  ::showState(context->getIrrlichtDevice(), text.c_str());
}

void ProfileEnvironment::probeDeviceSensors(bool& gyroscope, bool& accelerometer, bool& magnetometer, bool& gnss) {
  // Cleared first, so without a probe every sensor counts as absent.
  gyroscope = accelerometer = magnetometer = gnss = false;
  if (deviceSensorProbe) deviceSensorProbe(gyroscope, accelerometer, magnetometer, gnss);
}

bool ProfileEnvironment::connectFirstGenerationUnit() {
  // Without a test set, the unit counts as not connected.
  if (unitConnectionTest) return unitConnectionTest();
  showState(L"Please wait...");
  showMessage(L"Error: Brimolith not connected.\nPlease check your wifi settings and\nmake sure the Brimolith is turned on.");
  return false;
}

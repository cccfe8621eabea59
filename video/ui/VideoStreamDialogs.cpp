/*
 * Turns the answers given in two dialogs into callbacks and saved settings. The stream chooser is
 * built afresh on each call and not remembered, while the settings form is held in openForm until
 * it is confirmed, cancelled or removed by the destructor. A confirmed form goes on to
 * confirmSettings, which saves the file and has the registry reload the stream.
 */
#include "VideoStreamDialogs.h"

#include "Context.h"
#include "EditBoxDialog.h"
#include "IniEditor.h"
#include "IniEditorGUIElement.h"
#include "MessageBoxNotice.h"
#include "VideoStreamManager.h"
#include "syncMaybe.h"
#include "utf8.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

// The commas inside the labels are escaped because a plain comma separates the fields of an entry.
const wchar_t* const VideoStreamDialogs::settingsDescriptor =
    L"hfov,Horizontal field of view (degrees\\, -1000 if not set):,-1000,DOUBLE;"
    L"roll,Roll camera orientation (degrees\\, -1000 if not set):,-1000,DOUBLE;"
    L"pitch,Pitch camera orientation (degrees\\, -1000 if not set):,-1000,DOUBLE;"
    L"yaw,Yaw camera orientation (degrees\\, -1000 if not set):,-1000,DOUBLE;";

VideoStreamDialogs::VideoStreamDialogs(Context* context, VideoStreamManager* streams)
    : context(context), streams(streams) {}

VideoStreamDialogs::~VideoStreamDialogs() {
  if (openForm) openForm->remove();
}

EditBoxDialog* VideoStreamDialogs::startUserConfig(const ChoiceFunction& onChoice, const std::string& current) {
  irr::IrrlichtDevice* device = context->getIrrlichtDevice();
  const irr::core::dimension2du screen = device->getVideoDriver()->getScreenSize();
  const irr::s32 w = static_cast<irr::s32>(screen.Width);
  const irr::s32 h = static_cast<irr::s32>(screen.Height);
  // Whole-number arithmetic on the screen size: 1920 by 1080 gives left 19, top 10, right 1900 and
  // bottom 585.
  irr::core::rect<irr::s32> area(w / 100, h / 100, w * 99 / 100, h * 13 / 24);
  const std::wstring shown = convertUtf8ToWString(current);
  // Both values are captured by copy, because the answer comes after this call has returned.
  auto report = [onChoice, current](EditBoxDialog*, const wchar_t* text, bool ok) {
    onChoice(ok && text ? convertWStringToUtf8String(text) : current);
  };
  return new EditBoxDialog(report, device,
                           L"Please enter video stream id or name:\ne.g. Bottom Camera, mjpg/unicast/<port-nr> or\n"
                           L"mjpg/multicast/<ip-address>/<port-nr>",
                           L"OK", L"Cancel", shown.c_str(), true, false, L'*', &area);
}

IniEditorGUIElement* VideoStreamDialogs::startEditSettings(const std::string& id) {
  // An open form wins even when it was opened for another id; the id asked for is then ignored.
  if (openForm) return openForm;
  openForm = new IniEditorGUIElement(new IniEditor(context, id, settingsDescriptor, nullptr), nullptr, false);
  openForm->edit(
      &streams->getSettingsFile(), [this, id] { confirmSettings(id); }, [this] { openForm = nullptr; });
  return openForm;
}

void VideoStreamDialogs::confirmSettings(const std::string& id) {
  openForm = nullptr;
  if (streams->saveSettings()) {
    syncMaybe();
  } else {
    MessageBoxNotice(context->getIrrlichtDevice(), L"OK").showMessageBox(L"The video settings could not be saved.");
  }
  // Runs after a failed save as well, so the registry rereads the id's settings either way.
  streams->reloadSettings(id);
}

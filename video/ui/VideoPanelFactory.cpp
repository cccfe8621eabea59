/*
 * Builds video panels and draws the still picture that previews them. The stream text starts at
 * the default, loadSetupFromIni replaces it, and Create hands the text of that moment to the new
 * panel, so a load counts only for panels made after it. Running the set-up form changes no member
 * here.
 */
#include "VideoPanelFactory.h"

#include "Context.h"
#include "IModalForms.h"
#include "VideoPanel.h"
#include "iniSection.h"
#include "videoPicture.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

const char* const VideoPanelFactory::defaultStreamID = "mjpg/unicast/43489";
const wchar_t* const VideoPanelFactory::setupDescriptor =
    L"defaultStreamID,Default Video Stream ID or Name:,Bottom Camera,STRING;";

// The context must already have a device with a video driver, because the preview texture is
// fetched here. The driver's texture cache owns that texture, so the factory does not drop it.
VideoPanelFactory::VideoPanelFactory(Context* context, IModalForms* forms, ISharedPanelSettings* settings,
                                     VideoStreamDialogs* dialogs)
    : context(context),
      forms(forms),
      settings(settings),
      dialogs(dialogs),
      streamText(defaultStreamID),
      preview(context->getIrrlichtDevice()->getVideoDriver()->getTexture(
          context->getPath("media/videoPreview.jpg").c_str())) {}

void VideoPanelFactory::loadSetupFromIni(IniFile* ini, std::string section) {
  streamText = getFromIniSection(ini->getSection(section), "defaultStreamID", std::string(defaultStreamID));
}

std::wstring VideoPanelFactory::settingsForm() {
  return setupDescriptor;
}

bool VideoPanelFactory::setup(IniFile* ini, std::string section) {
  if (!forms) return false;
  return forms->runIniSetup(ini, section, settingsForm());
}

IPanel* VideoPanelFactory::Create() {
  auto* panel = new VideoPanel(context, settings, dialogs, streamText);
  panel->factory = this;
  return panel;
}

void VideoPanelFactory::renderPreview(irr::core::rect<int> rect) {
  renderVideoTexture(context->getIrrlichtDevice()->getVideoDriver(), context->getDrawer(), rect, preview, true);
}

#ifndef VANTREL_VIDEOPANELFACTORY_H
#define VANTREL_VIDEOPANELFACTORY_H

#include "IPanelFactory.h"

#include <string>

class Context;
class IModalForms;
class ISharedPanelSettings;
class VideoStreamDialogs;
namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

// Makes video panels; its one option is the stream a new panel shows, an id or a name.
class VideoPanelFactory : public IPanelFactory {
 public:
  // forms runs the set-up form, without it there is no set-up; settings is the panels' frame-rate
  // setting.
  VideoPanelFactory(Context* context, IModalForms* forms, ISharedPanelSettings* settings, VideoStreamDialogs* dialogs);

  void loadSetupFromIni(IniFile* ini, std::string section) override;
  bool setup(IniFile* ini, std::string section) override;
  std::wstring settingsForm() override;
  IPanel* Create() override;
  std::string getName() override { return "VideoPanel"; }
  void renderPreview(irr::core::rect<int> rect) override;

  const std::string& getStreamText() const { return streamText; }

  static const char* const defaultStreamID;
  static const wchar_t* const setupDescriptor;

 private:
  Context* context;
  IModalForms* forms;
  ISharedPanelSettings* settings;
  VideoStreamDialogs* dialogs;
  std::string streamText;
  irr::video::ITexture* preview;
};

#endif

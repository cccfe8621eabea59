#ifndef VANTREL_VIDEOPANEL_H
#define VANTREL_VIDEOPANEL_H

#include "IPanel.h"

#include <memory>
#include <string>

class Context;
class EditBoxDialog;
class IVideoStream;
class ISharedPanelSettings;
class VideoStreamDialogs;
namespace irr {
namespace gui {
class IGUIButton;
}
namespace video {
class ITexture;
}
}  // namespace irr

// One camera stream filling the panel, letterboxed to the picture's shape, with the no-video
// picture over it while the stream is silent. A tap shows two buttons at the lower right: one
// chooses another stream (by id or name), one edits the stream's mounting angles (not for a stream
// by name, whose settings its announcer owns). They go 5 s after the last touch.
class VideoPanel : public IPanel {
 public:
  // settings: whose frame-rate setting the panel follows; null draws no frame rate.
  VideoPanel(Context* context, ISharedPanelSettings* settings, VideoStreamDialogs* dialogs, const std::string& streamText);
  ~VideoPanel() override;

  void OnPageChange() override;
  void render(irr::core::rect<int> rect) override;
  bool processEvent(irr::SEvent event) override;
  std::string getName() override;
  void OnHideGUI() override { OnPageChange(); }

  void setGUIVisible(bool visible);
  const std::string& getStreamText() const { return streamText; }
  bool showsControls() const { return controlsShown; }
  irr::gui::IGUIButton* getSwitchButton() const { return switchButton; }
  irr::gui::IGUIButton* getSettingsButton() const { return settingsButton; }
  EditBoxDialog* getChooser() const { return chooser; }

  // Seconds without a frame after which the no-video picture covers the stream, and without a
  // touch after which the buttons go.
  static constexpr double staleFrameSecs = 2.0;
  static constexpr double controlsShownSecs = 5.0;

 private:
  std::shared_ptr<IVideoStream> findStream(bool recreateIfBad);
  void showControls();
  void chooseStream();
  void takeChoice(const std::string& text);
  void drawFrameRate(const IVideoStream& stream);
  // Asks for the redraw at which what is shown changes with time alone.
  void redrawAtSecs(double secs);

  Context* context;
  ISharedPanelSettings* settings;
  VideoStreamDialogs* dialogs;
  std::string streamText;
  bool byName;
  irr::core::rect<int> area;
  irr::video::ITexture* noVideo;
  EditBoxDialog* chooser = nullptr;
  irr::gui::IGUIButton* switchButton;
  irr::gui::IGUIButton* settingsButton;
  bool controlsShown = false;
  double lastTouch = 0;
};

#endif

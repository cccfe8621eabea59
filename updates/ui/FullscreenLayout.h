#ifndef VANTREL_FULLSCREENLAYOUT_H
#define VANTREL_FULLSCREENLAYOUT_H

#include <rect.h>

#include <memory>
#include <string>

class AppTracker;
class Context;
class GUI;
class IniFile;
namespace irr {
namespace gui {
class IGUIElement;
class IGUIWindow;
}  // namespace gui
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

// A screen of the download manager: a borderless window over the whole screen holding one layout
// of media/GUI/, built hidden. An unreadable layout gives an empty window; its elements are null.
// With a tracker, the usage statistics' trail names the screen (trackName) while it is drawn.
class FullscreenLayout {
 public:
  FullscreenLayout(Context* context, const std::string& layoutPath, AppTracker* tracker = nullptr,
                   const std::string& trackName = "");
  ~FullscreenLayout();
  FullscreenLayout(const FullscreenLayout&) = delete;
  FullscreenLayout& operator=(const FullscreenLayout&) = delete;

  irr::gui::IGUIElement* get(const std::string& id) const;
  irr::core::rect<irr::s32> specialRectangle(const std::string& id) const;
  irr::gui::IGUIWindow* getWindow() const { return window; }
  GUI* getLayout() const { return layout.get(); }
  bool isVisible() const;
  // Shows the window in front with the focus, or hides it.
  void show(bool visible);
  // Gives the button the skin's named style.
  void style(const std::string& id, const char* styleName) const;

  // The image resampled to powers of two (100 x 40 gives 64 x 32) as a texture named by the path;
  // null when the file holds no image.
  static irr::video::ITexture* loadTextureScaled(irr::video::IVideoDriver* driver, const std::string& path,
                                                 unsigned width, unsigned height);

 private:
  Context* context;
  irr::gui::IGUIWindow* window = nullptr;
  std::unique_ptr<IniFile> file;
  std::unique_ptr<GUI> layout;
};

#endif

#ifndef VANTREL_LOADINGPROGRESSCALLBACK_H
#define VANTREL_LOADINGPROGRESSCALLBACK_H

#include "IProgressCallback.h"

#include <functional>
#include <string>
#include <vector>

class Drawer2D;
namespace irr {
class IrrlichtDevice;
namespace video {
class ITexture;
}
}  // namespace irr

// The loading page of the start-up: a background picture, the product logo, a rounded progress
// bar that grows by one step per completed stage, and a usage hint chosen at random. It draws
// itself at once, outside any main loop.
class LoadingProgressCallback : public IProgressCallback {
 public:
  static constexpr int tipCount = 7;
  static const char* const tips[tipCount];

  // The textures stay the caller's; without a logo nothing is drawn, without a background a
  // gradient takes its place.
  LoadingProgressCallback(Drawer2D* drawer, irr::video::ITexture* logo, irr::video::ITexture* background, float step);

  // Adds one step to the progress and draws the page.
  void nextStep() override;
  // Draws the page with the progress so far (keeps it up while the start-up waits).
  void drawLoadingScreen();

  float getProgress() const { return progress; }
  const std::wstring& getHint() const { return hint; }

  // Splits text into lines no wider than maxWidth: a too wide line breaks at the blank or tab
  // nearest its middle (the later position first at equal distance, never at position 0), the
  // second part starting with that blank; a line without one stays whole.
  static std::vector<std::wstring> wrapHint(const std::wstring& text, unsigned maxWidth,
                                            const std::function<unsigned(const std::wstring&)>& widthOf);

 private:
  void drawBackground(int width, int height);
  void drawLogo(int width, int height);
  void drawHint(int width, int height);

  float step;
  float progress = 0.0f;
  irr::video::ITexture* logo;
  irr::video::ITexture* background;
  irr::IrrlichtDevice* device;
  Drawer2D* drawer;
  std::wstring hint;
};

#endif

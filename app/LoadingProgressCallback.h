#ifndef VANTREL_LOADINGPROGRESSCALLBACK_H
#define VANTREL_LOADINGPROGRESSCALLBACK_H

#include "FrameGate.h"
#include "IModalContent.h"
#include "IProgressCallback.h"
#include "runModal.h"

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
// bar that grows by one step per completed stage, and a usage hint chosen at random. Outside any
// main loop, each call runs one pass of the modal runner, drawn when the page changed. It comes
// before the program's event queue and system step: input waits for the main loop.
class LoadingProgressCallback : public IProgressCallback, private IModalContent {
 public:
  static constexpr int tipCount = 7;
  static const char* const tips[tipCount];

  // The textures stay the caller's; without a logo nothing is drawn, without a background a
  // gradient takes its place.
  LoadingProgressCallback(Drawer2D* drawer, irr::video::ITexture* logo, irr::video::ITexture* background, float step);

  // Adds one step to the progress and draws the page.
  void nextStep() override;
  // One pass of the page with the progress so far.
  void drawLoadingScreen();
  // Holds the page on the modal runner until the moment (getSecs) has come or the window closes.
  void showUntil(double endSecs);

  float getProgress() const { return progress; }
  const std::wstring& getHint() const { return hint; }

  // Splits text into lines no wider than maxWidth: a too wide line breaks at the blank or tab
  // nearest its middle (the later position first at equal distance, never at position 0), the
  // second part starting with that blank; a line without one stays whole.
  static std::vector<std::wstring> wrapHint(const std::wstring& text, unsigned maxWidth,
                                            const std::function<unsigned(const std::wstring&)>& widthOf);

 private:
  // Without a logo the page has nothing to show: its passes draw no frame.
  bool isDone() const override { return !logo; }
  void processEvent(const irr::SEvent&) override {}
  void onScreenChange(bool) override {}
  void draw() override;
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
  ModalLoop loop;
  FrameGate frames;
};

#endif

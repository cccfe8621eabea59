#ifndef VANTREL_TEST_GLTESTWINDOW_H
#define VANTREL_TEST_GLTESTWINDOW_H

#include <SColor.h>
#include <dimension2d.h>
#include <string>

namespace irr {
class IrrlichtDevice;
namespace video {
class IVideoDriver;
class IImage;
}  // namespace video
}  // namespace irr

// A real OpenGL window (under Xvfb when no display is set) whose frames tests read back by pixel.
// When an assertion of a test fails, every open window saves the frame it keeps as
// <suite>.<test>.failed.png (numbered when there are several) in artefactDir(), once per test.
// Every test starts with no frame kept, also in a window that outlives one test.
class GLTestWindow {
 public:
  explicit GLTestWindow(unsigned width = 320, unsigned height = 240);
  ~GLTestWindow();
  GLTestWindow(const GLTestWindow&) = delete;
  GLTestWindow& operator=(const GLTestWindow&) = delete;

  bool ok() const { return device_ != nullptr; }
  irr::IrrlichtDevice* device() const { return device_; }
  irr::video::IVideoDriver* driver() const;

  void beginFrame(irr::video::SColor clear = irr::video::SColor(255, 0, 0, 0));
  // Ends the frame and keeps its pixels for pixel() and save().
  void endFrame();
  // Keeps the pixels of a frame that the code under test began and ended itself.
  void keepFrame();
  void forgetFrame();
  bool hasFrame() const { return frame_ != nullptr; }

  irr::video::SColor pixel(int x, int y) const;
  irr::core::dimension2du frameSize() const;
  // Writes the last frame as PNG (for artefacts a person can look at).
  bool save(const std::string& path) const;

 private:
  irr::IrrlichtDevice* device_ = nullptr;
  irr::video::IImage* frame_ = nullptr;
};

#endif

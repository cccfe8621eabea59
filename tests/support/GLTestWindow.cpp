#include "GLTestWindow.h"

#include "IrrCompat.h"
#include "TempDir.h"
#include "XvfbDisplay.h"
#include "diagnostics.h"

#include <IrrlichtDevice.h>
#include <IVideoDriver.h>
#include <IImage.h>
#include <irrlicht.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using namespace irr;

namespace {

IrrlichtDevice* openDevice(unsigned width, unsigned height) {
  SIrrlichtCreationParameters p;
  p.DriverType = video::EDT_OPENGL;
  p.WindowSize = core::dimension2du(width, height);
  p.Bits = 32;
  p.Stencilbuffer = false;
  p.Vsync = false;
  p.AntiAlias = 0;
  p.LoggingLevel = ELL_ERROR;
  return createDeviceEx(p);
}

std::vector<GLTestWindow*>& openWindows() {
  static std::vector<GLTestWindow*> windows;
  return windows;
}

// "Suite.Test", usable as a file name (parameterised names contain '/').
std::string fileNameOf(const ::testing::TestInfo& test) {
  std::string name = std::string(test.test_suite_name()) + "." + test.name();
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
}

// Saves the frames of the open windows at the first failed assertion of a test: the picture the
// assertion looked at. A test starts with no frame kept, so none is saved from an earlier test.
class FailedFrameSaver : public ::testing::EmptyTestEventListener {
 public:
  // Made by the first window, maybe inside a test that has already started.
  FailedFrameSaver() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (test) testName = fileNameOf(*test);
  }
  // The name is kept here: while a failure is reported, asking gtest for the current test deadlocks.
  void OnTestStart(const ::testing::TestInfo& test) override {
    testName = fileNameOf(test);
    saved = false;
    for (GLTestWindow* window : openWindows()) window->forgetFrame();
  }
  void OnTestPartResult(const ::testing::TestPartResult& result) override {
    if (!result.failed() || saved) return;
    saved = true;
    const std::vector<GLTestWindow*>& windows = openWindows();
    for (size_t i = 0; i < windows.size(); ++i) {
      if (!windows[i]->hasFrame()) continue;
      const std::string number = windows.size() > 1 ? "-" + std::to_string(i + 1) : "";
      const std::string path = artefactDir() + "/" + testName + number + ".failed.png";
      if (windows[i]->save(path)) diag("Frame of the failed test saved as %s\n", path.c_str());
    }
  }

 private:
  std::string testName = "outside-a-test";
  bool saved = false;
};

bool installFailedFrameSaver() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FailedFrameSaver);
  return true;
}

}  // namespace

GLTestWindow::GLTestWindow(unsigned width, unsigned height) {
  [[maybe_unused]] static const bool saverInstalled = installFailedFrameSaver();
  openWindows().push_back(this);
  if (!ensureXDisplay()) return;
  device_ = openDevice(width, height);
}

GLTestWindow::~GLTestWindow() {
  openWindows().erase(std::find(openWindows().begin(), openWindows().end(), this));
  if (frame_) frame_->drop();
  if (device_) {
    device_->closeDevice();
    device_->run();
    device_->drop();
  }
}

video::IVideoDriver* GLTestWindow::driver() const { return device_ ? device_->getVideoDriver() : nullptr; }

void GLTestWindow::beginFrame(video::SColor clear) {
  device_->run();
  irrcompat::beginScene(driver(), clear);
}

void GLTestWindow::endFrame() {
  driver()->endScene();
  keepFrame();
}

namespace {

// Slow frames on purpose, as the program's loops take them (VANTREL_FRAME_DELAY_MS, see FrameGate):
// a test's own frames are held back alike, so that whatever a test waits on shows that it waits for
// the frame and not for a time.
void holdFrameBack() {
  static const unsigned long delayMs = [] {
    const char* text = std::getenv("VANTREL_FRAME_DELAY_MS");
    return text ? std::min(std::strtoul(text, nullptr, 10), 10000ul) : 0ul;
  }();
  if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
}

}  // namespace

void GLTestWindow::keepFrame() {
  holdFrameBack();
  if (frame_) frame_->drop();
  // On Mesa under Xvfb the default read buffer is black after the swap; this one holds the frame.
  frame_ = driver()->createScreenShot(video::ECF_UNKNOWN, video::ERT_STEREO_RIGHT_BUFFER);
}

void GLTestWindow::forgetFrame() {
  if (frame_) frame_->drop();
  frame_ = nullptr;
}

video::SColor GLTestWindow::pixel(int x, int y) const {
  if (!frame_) return video::SColor(0, 0, 0, 0);
  return frame_->getPixel(static_cast<u32>(x), static_cast<u32>(y));
}

core::dimension2du GLTestWindow::frameSize() const {
  return frame_ ? frame_->getDimension() : core::dimension2du(0, 0);
}

bool GLTestWindow::save(const std::string& path) const {
  return frame_ && driver()->writeImageToFile(frame_, path.c_str());
}

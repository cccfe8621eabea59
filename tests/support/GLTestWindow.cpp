#include "GLTestWindow.h"

#include "IrrCompat.h"
#include "XvfbDisplay.h"

#include <IrrlichtDevice.h>
#include <IVideoDriver.h>
#include <IImage.h>
#include <irrlicht.h>

#include <dlfcn.h>
#include <link.h>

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

// The OpenGL stack loads its driver at run time and unloads it again; LeakSanitizer then cannot name
// the module of the driver's own start-up allocations. Pinning every loaded module keeps them
// nameable, so tests/lsan.supp can leave exactly those out.
int pinModule(dl_phdr_info* info, size_t, void*) {
  if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  return 0;
}

}  // namespace

GLTestWindow::GLTestWindow(unsigned width, unsigned height) {
  if (!ensureXDisplay()) return;
  device_ = openDevice(width, height);
  dl_iterate_phdr(pinModule, nullptr);
}

GLTestWindow::~GLTestWindow() {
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
  if (frame_) frame_->drop();
  // On Mesa under Xvfb the default read buffer is black after the swap; this one holds the frame.
  frame_ = driver()->createScreenShot(video::ECF_UNKNOWN, video::ERT_STEREO_RIGHT_BUFFER);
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

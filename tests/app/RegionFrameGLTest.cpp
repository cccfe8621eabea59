#include "GLTestWindow.h"
#include "xServer.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>
#include <SExposedVideoData.h>

#include <gtest/gtest.h>

#include <cstdint>

// Xlib last: its macros (None, Bool, Status) clash with other headers' names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace irr;

namespace {

constexpr int width = 320, height = 240;

// What the X server shows in the window, as 0xRRGGBB by pixel.
class WindowPixels {
 public:
  WindowPixels(void* x11Display, unsigned long window) : display(static_cast<Display*>(x11Display)) {
    XSync(display, False);
    image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
  }
  ~WindowPixels() {
    if (image) XDestroyImage(image);
  }
  WindowPixels(const WindowPixels&) = delete;
  WindowPixels& operator=(const WindowPixels&) = delete;

  bool ok() const { return image != nullptr; }
  uint32_t at(int x, int y) const { return static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xffffffu; }

 private:
  Display* display;
  XImage* image = nullptr;
};

// A frame of a region alone changes the region's pixels on the screen and leaves every other pixel
// as the last whole frame drew it; the next whole frame draws everything again.
TEST(RegionFrame, ChangesTheRegionAloneOnTheScreen) {
  GLTestWindow window(width, height);
  ASSERT_TRUE(window.ok());
  video::IVideoDriver* driver = window.driver();
  const video::SExposedVideoData x11 = driver->getExposedVideoData();
  void* display = x11.OpenGLLinux.X11Display;
  if (!regionFramesShown(display)) GTEST_SKIP() << "the X server's OpenGL shows no region alone";

  const video::SColor red(255, 200, 0, 0), blue(255, 0, 0, 200), green(255, 0, 200, 0);
  ASSERT_TRUE(driver->beginScene(true, true, red));
  driver->endScene();

  const core::recti region(40, 180, 140, 230);
  beginRegionFrame(region, height);
  ASSERT_TRUE(driver->beginScene(true, true, blue));
  // Over the whole window, as a page draws all its panels: only the region shows it.
  driver->draw2DRectangle(green, core::recti(0, 0, 100, height));
  showRegionFrame(display, region, height);
  {
    WindowPixels shown(display, x11.OpenGLLinux.X11Window);
    ASSERT_TRUE(shown.ok());
    struct Point {
      int x, y;
      uint32_t colour;
    };
    const Point points[] = {
        {40, 180, 0x00c800},  {99, 229, 0x00c800},  {70, 200, 0x00c800},   // the rectangle, in the region
        {100, 180, 0x0000c8}, {139, 229, 0x0000c8},                         // the clear, in the region
        {39, 200, 0xc80000},  {100, 179, 0xc80000}, {100, 230, 0xc80000},  // beside the region
        {10, 10, 0xc80000},   {300, 200, 0xc80000},
    };
    for (const Point& p : points) {
      EXPECT_EQ(shown.at(p.x, p.y), p.colour) << p.x << "," << p.y;
    }
  }

  ASSERT_TRUE(driver->beginScene(true, true, blue));
  driver->endScene();
  WindowPixels shown(display, x11.OpenGLLinux.X11Window);
  ASSERT_TRUE(shown.ok());
  EXPECT_EQ(shown.at(10, 10), 0x0000c8u);
  EXPECT_EQ(shown.at(300, 200), 0x0000c8u);
}

}  // namespace

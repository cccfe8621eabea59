#ifndef VANTREL_TEST_BACKGROUNDFIXTURES_H
#define VANTREL_TEST_BACKGROUNDFIXTURES_H

#include "AreaNode.h"
#include "AreaTable.h"
#include "IFlightPlan.h"
#include "IMainMenu.h"
#include "IPanelDisplay.h"
#include "ITextureLoader.h"

#include <gtest/gtest.h>

#include <irrlicht.h>

#include <unistd.h>
#include <functional>
#include <string>
#include <vector>

// An engine device on the NULL driver: images load and write, textures exist without pixels.
class NullDevice {
 public:
  NullDevice() : device(irr::createDevice(irr::video::EDT_NULL)) {}
  ~NullDevice() { device->drop(); }
  NullDevice(const NullDevice&) = delete;
  NullDevice& operator=(const NullDevice&) = delete;

  irr::video::IVideoDriver* driver() const { return device->getVideoDriver(); }

  irr::IrrlichtDevice* device;
};

// A texture loader that keeps every request until the test delivers it. As the real loader does, it
// answers at once when the driver already holds a texture of the path, and a delivery makes a
// texture named by the path when the file exists and hands over null when it does not.
class FakeTextureLoader : public ITextureLoader {
 public:
  explicit FakeTextureLoader(irr::video::IVideoDriver* driver) : driver(driver) {}

  void loadTexture(const std::string& path, TextureCallback callback) override {
    if (irr::video::ITexture* held = driver->findTexture(path.c_str())) {
      callback(held);
      return;
    }
    requested.push_back(path);
    pending.push_back({path, std::move(callback)});
  }

  void deliverAll() {
    std::vector<Request> now;
    now.swap(pending);
    for (Request& request : now) request.callback(makeTexture(request.path));
  }

  irr::video::ITexture* makeTexture(const std::string& path) {
    if (access(path.c_str(), F_OK) != 0) return nullptr;
    irr::video::IImage* image = driver->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2du(1, 1));
    irr::video::ITexture* texture = driver->addTexture(path.c_str(), image);
    image->drop();
    return texture;
  }

  struct Request {
    std::string path;
    TextureCallback callback;
  };
  irr::video::IVideoDriver* driver;
  std::vector<std::string> requested;
  std::vector<Request> pending;
};

// Records, in order, what a long job does to the panels and the main menu.
class RecordingPanels : public IPanelDisplay, public IMainMenu {
 public:
  void hideAllPanelGUI() override { calls.push_back("hide panels"); }
  IMainMenu* getMainMenu() override { return this; }
  void hideMenuWindows() override { calls.push_back("close menu windows"); }
  void setVisible(bool visible) override { calls.push_back(visible ? "show menu" : "hide menu"); }
  std::vector<std::string> calls;
};

struct CountingFlightPlan : IFlightPlan {
  void deleteAllProcedures() override { ++deletions; }
  int deletions = 0;
};

// Writes a width x height PNG whose pixels the function gives (x, y from the north-west corner).
inline void writePNG(irr::video::IVideoDriver* driver, const std::string& path, unsigned width, unsigned height,
                     const std::function<irr::video::SColor(unsigned, unsigned)>& pixel) {
  irr::video::IImage* image = driver->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2du(width, height));
  for (unsigned y = 0; y < height; ++y) {
    for (unsigned x = 0; x < width; ++x) image->setPixel(x, y, pixel(x, y));
  }
  EXPECT_TRUE(driver->writeImageToFile(image, path.c_str())) << path;
  image->drop();
}

inline void writePlainPNG(irr::video::IVideoDriver* driver, const std::string& path, irr::video::SColor colour,
                          unsigned size = 4) {
  writePNG(driver, path, size, size, [colour](unsigned, unsigned) { return colour; });
}

// The first leaf reached from the area by always taking the first child.
inline int firstLeafUnder(const AreaTable& areas, int area) {
  while (AreaNode* node = dynamic_cast<AreaNode*>(areas.get(area))) area = node->children.front();
  return area;
}

inline const std::vector<int>& childrenOf(const AreaTable& areas, int area) {
  return dynamic_cast<AreaNode&>(*areas.get(area)).children;
}

#endif

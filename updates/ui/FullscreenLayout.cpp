#include "FullscreenLayout.h"

#include "Context.h"
#include "GUI.h"
#include "IniFile.h"
#include "Skin.h"
#include "TrackGUIElement.h"
#include "assetFiles.h"
#include "guiUtilities.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <cmath>

FullscreenLayout::FullscreenLayout(Context* context, const std::string& layoutPath, AppTracker* tracker,
                                   const std::string& trackName)
    : context(context) {
  irr::IrrlichtDevice* device = context->getIrrlichtDevice();
  irr::gui::IGUIEnvironment* environment = device->getGUIEnvironment();
  const irr::core::dimension2du screen = device->getVideoDriver()->getScreenSize();
  const irr::s32 width = static_cast<irr::s32>(screen.Width);
  const irr::s32 height = static_cast<irr::s32>(screen.Height);
  window = addFramelessWindow(environment, irr::core::rect<irr::s32>(0, 0, width, height), WindowDragging::FIXED);
  // Held, so that it may be removed after the GUI was cleared.
  window->grab();
  file = std::make_unique<IniFile>();
  readIniWithAssetSupport(device->getFileSystem(), layoutPath, *file);
  layout = std::make_unique<GUI>(environment, file.get(), irr::core::rect<irr::s32>(10, 10, width - 20, height - 20),
                                 window, false);
  if (tracker && !trackName.empty()) TrackGUIElement::attach(*tracker, environment, window, trackName);
  window->setVisible(false);
}

FullscreenLayout::~FullscreenLayout() {
  layout.reset();
  window->remove();
  window->drop();
}

irr::gui::IGUIElement* FullscreenLayout::get(const std::string& id) const { return layout->getElement(id); }

irr::core::rect<irr::s32> FullscreenLayout::specialRectangle(const std::string& id) const {
  return layout->getSpecialRectangle(id);
}

bool FullscreenLayout::isVisible() const { return window->isVisible(); }

void FullscreenLayout::show(bool visible) {
  window->setVisible(visible);
  if (!visible) return;
  bringToFrontRecursive(window);
  context->getIrrlichtDevice()->getGUIEnvironment()->setFocus(window);
}

void FullscreenLayout::style(const std::string& id, const char* styleName) const {
  irr::gui::IGUIElement* element = get(id);
  if (element && context->skin) element->setID(context->skin->getButtonStyle(styleName));
}

irr::video::ITexture* FullscreenLayout::loadTextureScaled(irr::video::IVideoDriver* driver, const std::string& path,
                                                          unsigned width, unsigned height) {
  irr::video::IImage* source = driver->createImageFromFile(path.c_str());
  if (!source) return nullptr;
  const auto powerOfTwo = [](unsigned size) {
    return 1u << static_cast<unsigned>(std::lround(std::floor(std::log2(static_cast<double>(size)))));
  };
  const irr::core::dimension2du target(powerOfTwo(width), powerOfTwo(height));
  irr::video::IImage* scaled = driver->createImage(irr::video::ECF_A8R8G8B8, target);
  const irr::core::dimension2du from = source->getDimension();
  for (irr::u32 y = 0; y < target.Height; ++y) {
    for (irr::u32 x = 0; x < target.Width; ++x) {
      scaled->setPixel(x, y,
                       getInterpolatedColor(source, static_cast<double>(x) / target.Width * from.Width,
                                            static_cast<double>(y) / target.Height * from.Height));
    }
  }
  irr::video::ITexture* texture = driver->addTexture(path.c_str(), scaled);
  source->drop();
  scaled->drop();
  return texture;
}

#ifndef VANTREL_TEST_NULLSCREEN_H
#define VANTREL_TEST_NULLSCREEN_H

#include "BMFontLoader.h"
#include "Context.h"
#include "Drawer2D.h"
#include "FlexibleFont.h"
#include "FlexibleFontManager.h"
#include "IPathResolver.h"
#include "Skin.h"
#include "shaderSource.h"

#include <IGUIEnvironment.h>
#include <irrlicht.h>

#include <memory>

// The program's drawing, skin and font loading on the engine's NULL driver, for benchmarks and
// fuzz targets that run panels without a window. The media come through paths, which must outlive
// the screen; a context made over it must go before it.
class NullScreen {
 public:
  NullScreen(IPathResolver& paths, irr::core::dimension2du size) : paths(paths) {
    irr::SIrrlichtCreationParameters p;
    p.DriverType = irr::video::EDT_NULL;
    p.WindowSize = size;
    p.LoggingLevel = irr::ELL_NONE;
    device = irr::createDeviceEx(p);
    setShaderDirectory(paths.getAbsolutePath("media/Shaders/"));
    Drawer2D::initStaticVars();
    drawer = std::make_unique<Drawer2D>(device);
    // The program skin takes over the engine skin's first reference.
    parent = device->getGUIEnvironment()->createSkin(irr::gui::EGST_WINDOWS_METALLIC);
    skin = new Skin(parent, device, drawer.get(), &paths, Skin::MODERN_DARK);
    device->getGUIEnvironment()->setSkin(skin);
    fonts = new FlexibleFontManager(device);
    loader = new BMFontLoader(fonts);
    fonts->addFontLoader(loader);
  }
  ~NullScreen() {
    // As at shut-down: the environment gets its own skin back, the program skin goes.
    device->getGUIEnvironment()->setSkin(parent);
    skin->drop();
    loader->drop();
    fonts->drop();
    drawer.reset();
    device->drop();
  }
  NullScreen(const NullScreen&) = delete;
  NullScreen& operator=(const NullScreen&) = delete;

  // The program's distance-field font as the skin's, and the font of the contexts made after; null
  // when it cannot be read.
  FlexibleFont* useProgramFont() {
    font = fonts->getFont(paths.getAbsolutePath("media/sdff/Roboto-Medium.fnt").c_str());
    if (font) {
      font->setDefaultMaterialType(fonts->getSDFFMaterialType());
      skin->setFont(font);
    }
    return font;
  }

  // A context over this screen, as the program's start-up fills it.
  std::unique_ptr<Context> makeContext() {
    auto context = std::make_unique<Context>(device);
    context->pathResolver = &paths;
    context->skin = skin;
    context->drawer = drawer.get();
    context->fontManager = fonts;
    context->font = font;
    return context;
  }

  IPathResolver& paths;
  irr::IrrlichtDevice* device = nullptr;
  std::unique_ptr<Drawer2D> drawer;
  irr::gui::IGUISkin* parent = nullptr;
  Skin* skin = nullptr;
  FlexibleFontManager* fonts = nullptr;
  BMFontLoader* loader = nullptr;
  FlexibleFont* font = nullptr;
};

#endif

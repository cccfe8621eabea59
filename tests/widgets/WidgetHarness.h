#ifndef VANTREL_TEST_WIDGETHARNESS_H
#define VANTREL_TEST_WIDGETHARNESS_H

// The program's skin with its distance-field font on an engine device, a parent element that
// records the GUI events reaching it, and pointer input injected through the GUI environment.

#include "BMFontLoader.h"
#include "Context.h"
#include "FlexibleFont.h"
#include "FlexibleFontManager.h"
#include "IPathResolver.h"
#include "IniFile.h"
#include "InputEvents.h"
#include "SkinHarness.h"
#include "redrawRequest.h"

#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <irrlicht.h>

#include <algorithm>
#include <string>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Covers the screen and keeps every GUI event its children pass up.
class EventRecorder : public irr::gui::IGUIElement {
 public:
  explicit EventRecorder(irr::gui::IGUIEnvironment* environment)
      : irr::gui::IGUIElement(irr::gui::EGUIET_ELEMENT, environment, environment->getRootGUIElement(), -1,
                              environment->getRootGUIElement()->getAbsolutePosition()) {
    drop();
  }
  bool OnEvent(const irr::SEvent& event) override {
    if (event.EventType == irr::EET_GUI_EVENT) events.push_back(event.GUIEvent);
    return false;
  }
  std::vector<irr::SEvent::SGUIEvent> of(irr::gui::EGUI_EVENT_TYPE type) const {
    std::vector<irr::SEvent::SGUIEvent> found;
    std::copy_if(events.begin(), events.end(), std::back_inserter(found),
                 [type](const irr::SEvent::SGUIEvent& e) { return e.EventType == type; });
    return found;
  }
  std::vector<irr::SEvent::SGUIEvent> events;
};

inline irr::IrrlichtDevice* createNullDevice(irr::u32 width = 1280, irr::u32 height = 800) {
  irr::SIrrlichtCreationParameters p;
  p.DriverType = irr::video::EDT_NULL;
  p.WindowSize = irr::core::dimension2du(width, height);
  p.LoggingLevel = irr::ELL_NONE;
  return irr::createDeviceEx(p);
}

class WidgetHarness {
 public:
  explicit WidgetHarness(irr::IrrlichtDevice* engine, Skin::Mode mode = Skin::MODERN_DARK)
      : device(engine), env(engine->getGUIEnvironment()) {
    skins = std::make_unique<SkinHarness>(device, mode);
    skin = skins->skin;
    fonts = new FlexibleFontManager(device);
    loader = new BMFontLoader(fonts);
    fonts->addFontLoader(loader);
    font = fonts->getFont((sourceDir() + "/media/sdff/Roboto-Medium.fnt").c_str());
    if (font) {
      font->setDefaultMaterialType(fonts->getSDFFMaterialType());
      font->setDefaultScale(irr::core::vector2df(0.5f, 0.5f));
      skin->setFont(font);
    }
    recorder = new EventRecorder(env);
  }
  ~WidgetHarness() {
    env->clear();
    // The engine skin outlives this harness; it must not keep our font.
    skin->setFont(env->getBuiltInFont());
    skins.reset();
    loader->drop();
    fonts->drop();
  }
  WidgetHarness(const WidgetHarness&) = delete;
  WidgetHarness& operator=(const WidgetHarness&) = delete;

  // Input read by a loop's pass at the clock's time, as the loops mark it (frameInputSecs).
  void mouse(irr::EMOUSE_INPUT_EVENT kind, irr::s32 x, irr::s32 y, irr::f32 wheel = 0.0f) {
    markFrameInput();
    env->postEventFromUser(mouseEvent(kind, x, y, kind != irr::EMIE_LMOUSE_LEFT_UP, wheel));
  }
  void press(irr::s32 x, irr::s32 y) { mouse(irr::EMIE_LMOUSE_PRESSED_DOWN, x, y); }
  void move(irr::s32 x, irr::s32 y) { mouse(irr::EMIE_MOUSE_MOVED, x, y); }
  void release(irr::s32 x, irr::s32 y) { mouse(irr::EMIE_LMOUSE_LEFT_UP, x, y); }
  void wheel(irr::s32 x, irr::s32 y, irr::f32 notches) { mouse(irr::EMIE_MOUSE_WHEEL, x, y, notches); }
  void tap(irr::s32 x, irr::s32 y) {
    press(x, y);
    release(x, y);
  }
  // One GUI frame of a loop's pass, which read its input (none here) at the clock's time.
  void draw() {
    markFrameInput();
    env->drawAll();
  }

  // The program's interface font (fonts.ini's "Heebo Medium") at the size the program gives it for
  // the context's buttons, as this harness's, the skin's and the context's font; false without it.
  bool useInterfaceFont(Context& context) {
    context.calculateScreenDependentParams();
    const std::string folder = sourceDir() + "/media/sdff/";
    const IniFile list(folder + "fonts.ini");
    if (!list.isAvailable("Heebo Medium", "File")) return false;
    FlexibleFont* listed = fonts->getFont((folder + list.get("Heebo Medium", "File")).c_str());
    if (!listed) return false;
    listed->setDefaultMaterialType(fonts->getSDFFMaterialType());
    const irr::f32 scale = interfaceFontScale(*listed, context.getRecommendedButtonWidth(),
                                              context.getRecommendedButtonHeight(), 0);
    listed->setDefaultScale(irr::core::vector2df(scale, scale));
    font = listed;
    skin->setFont(listed);
    context.font = listed;
    return true;
  }

  // A context that draws with this skin, drawer and font and finds its files through the paths.
  std::unique_ptr<Context> makeContext(IPathResolver* paths) const {
    auto context = std::make_unique<Context>(device);
    context->pathResolver = paths;
    context->skin = skin;
    context->drawer = skins->drawer.get();
    context->font = font;
    return context;
  }

  irr::IrrlichtDevice* device;
  irr::gui::IGUIEnvironment* env;
  std::unique_ptr<SkinHarness> skins;
  Skin* skin = nullptr;
  FlexibleFontManager* fonts = nullptr;
  BMFontLoader* loader = nullptr;
  FlexibleFont* font = nullptr;
  EventRecorder* recorder = nullptr;
};


// A NULL device of the given screen size with the widget harness on it, fresh for every test.
class WidgetTest : public ::testing::Test {
 protected:
  explicit WidgetTest(irr::u32 screenWidth = 1280, irr::u32 screenHeight = 800)
      : width(screenWidth), height(screenHeight) {}
  void SetUp() override {
    device = createNullDevice(width, height);
    ASSERT_NE(device, nullptr);
    ui = std::make_unique<WidgetHarness>(device);
  }
  void TearDown() override {
    ui.reset();
    if (device) device->drop();
  }

  irr::IrrlichtDevice* device = nullptr;
  std::unique_ptr<WidgetHarness> ui;

 private:
  irr::u32 width;
  irr::u32 height;
};

#endif

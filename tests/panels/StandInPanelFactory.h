#ifndef VANTREL_TEST_STANDINPANELFACTORY_H
#define VANTREL_TEST_STANDINPANELFACTORY_H

// A panel factory for a stored position whose real kind the test program does not link (the maps,
// the 3D view, the later subsystems' panels): its panels are frames with the kind's stored name,
// and it has no options. registerPanelFactories takes standInPanelFactory as its stand-in maker.

#include "FactoryOrders.h"
#include "IPanel.h"
#include "IPanelFactory.h"
#include "panelSupport.h"
#include "stringUtils.h"

#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IGUISkin.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <functional>
#include <string>
#include <utility>

class StandInPanel : public IPanel {
 public:
  StandInPanel(irr::IrrlichtDevice* device, std::string name)
      : device(device), name(std::move(name)), shownName(convertStringToWString(this->name)) {}

  // The frame and name, in the skin's text colour and default font.
  static void drawFrame(irr::IrrlichtDevice* device, const irr::core::rect<int>& rect, const wchar_t* name) {
    irr::gui::IGUISkin* skin = device->getGUIEnvironment()->getSkin();
    const irr::video::SColor colour = skin->getColor(irr::gui::EGDC_BUTTON_TEXT);
    device->getVideoDriver()->draw2DRectangleOutline(rect, colour);
    if (irr::gui::IGUIFont* font = skin->getFont()) drawFittingText(font, name, rect, colour);
  }

  void OnPageChange() override {}
  void render(irr::core::rect<int> rect) override { drawFrame(device, rect, shownName.c_str()); }
  bool processEvent(irr::SEvent) override { return true; }
  std::string getName() override { return name; }

 private:
  irr::IrrlichtDevice* device;
  std::string name;
  std::wstring shownName;
};

class StandInPanelFactory : public IPanelFactory {
 public:
  StandInPanelFactory(irr::IrrlichtDevice* device, std::string name) : device(device), name(std::move(name)) {}

  void loadSetupFromIni(IniFile*, std::string) override {}
  bool setup(IniFile* ini, std::string section) override {
    writeSetupWithoutOptions(ini, section);
    return true;
  }
  IPanel* Create() override {
    auto* panel = new StandInPanel(device, name);
    panel->factory = this;
    return panel;
  }
  std::string getName() override { return name; }
  void renderPreview(irr::core::rect<int> rect) override {
    StandInPanel::drawFrame(device, rect, convertStringToWString(name).c_str());
  }

 private:
  irr::IrrlichtDevice* device;
  std::string name;
};

inline std::function<IPanelFactory*(const FactorySlot&)> standInPanelFactory(irr::IrrlichtDevice* device) {
  return [device](const FactorySlot& slot) { return new StandInPanelFactory(device, slot.storedName); };
}

#endif

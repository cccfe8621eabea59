#ifndef VANTREL_BATTERYPANEL_H
#define VANTREL_BATTERYPANEL_H

#include "IPanel.h"
#include "ISensor.h"
#include "LazyTexture.h"

#include <vector>

class Context;
struct PanelServices;
class Drawer2D;
namespace irr {
class IrrlichtDevice;
namespace gui {
class IGUIEnvironment;
}
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

// The device's battery as a symbol filled by its charge, coloured from red to green, with a
// charging mark; or one bar per battery level a network sensor supplied. Without battery
// information it says so, unless the device setting removes the indication. A tap tells the status
// and the measured charge speed.
class BatteryPanel : public IPanel {
 public:
  // fillBackground: the skin's background under the symbol (Modern Dark only).
  BatteryPanel(Context* context, const PanelServices* services, bool fillBackground);

  void OnPageChange() override {}
  void render(irr::core::rect<int> rect) override;
  // The live panel, which also takes the rectangle for taps.
  void renderPreview(irr::core::rect<int> rect) override { render(rect); }
  // A press of the left button in the last drawn rectangle opens the status box (consumed) unless
  // supplied levels are shown or the battery is unknown and its indication removed.
  bool processEvent(irr::SEvent event) override;
  std::string getName() override { return "BatteryPanel"; }

 private:
  // The skins Dark and Light.
  void drawSymbol(const irr::core::rect<int>& rect, int state, double fill, const std::vector<float>& levels);
  // The skin Modern Dark.
  void drawOutline(const irr::core::rect<int>& rect, int state, double fill, const std::vector<float>& levels);
  void fillBackgroundOf(const irr::core::rect<int>& rect);
  bool isIndicationRemoved() const;
  // What a network sensor pushed in place of the measured battery; empty without.
  const std::vector<float>& pushedBatteryLevels() const;
  const std::vector<ISensor::WarningLevel>& pushedBatteryWarnings() const;

  Context* context;
  const PanelServices* services;
  irr::IrrlichtDevice* device;
  irr::video::IVideoDriver* driver;
  irr::gui::IGUIEnvironment* gui;
  Drawer2D* drawer;
  LazyTexture charging;
  LazyTexture colour;
  LazyTexture light;
  LazyTexture shadow;
  LazyTexture empty;
  LazyTexture lightning;
  bool fillBackground;
  irr::core::rect<int> touchRect{0, 0, 0, 0};
};

#endif

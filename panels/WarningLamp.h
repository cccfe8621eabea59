#ifndef VANTREL_WARNINGLAMP_H
#define VANTREL_WARNINGLAMP_H

#include "IPanel.h"

#include <SColor.h>

#include <string>

class Context;
struct PanelServices;
class FlightData;
namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

// A square lamp that lights green, yellow or red. The sensor kind shows the default sensors'
// combined warning level, or one strip per level a network sensor sends, and a tap on it lists the
// sensors with their accuracy; the procedure kinds light yellow while the current procedure's
// altitude, course or ground-speed tolerance is exceeded (white when that check does not apply).
class WarningLamp : public IPanel {
 public:
  enum WarningType { DEFAULTSENSORS = 0, ALTITUDE = 1, COURSE = 2, SPEED = 3 };

  WarningLamp(Context* context, const PanelServices* services, const FlightData* flight, WarningType type,
              bool fillBackground, bool useCircle);

  void OnPageChange() override {}
  void render(irr::core::rect<int> rect) override;
  void renderPreview(irr::core::rect<int> rect) override { render(rect); }
  // A press inside the lamp's square of a sensor lamp lists the sensors; everything else goes on.
  bool processEvent(irr::SEvent event) override;
  std::string getName() override { return "WarningLamp"; }

  // The colour of the whole lamp in this frame (strips aside).
  irr::video::SColor currentColour() const;
  // The text the tap shows.
  std::wstring sensorReport() const;
  const irr::core::rect<int>& getLampSquare() const { return lampSquare; }

 private:
  Context* context;
  const PanelServices* services;
  const FlightData* flight;  // null: no values
  irr::video::ITexture* frameTexture;
  irr::video::ITexture* lampTexture;
  WarningType type;
  irr::core::rect<int> lampSquare{0, 0, 0, 0};
  bool fillBackground;
};

// The lamp's colour of a warning level: 1 yellow, 2 red, any other green.
irr::video::SColor lampLevelColour(int level);
// The images of a kind in a skin mode: the lamp (tinted) and the frame drawn over it (null: none).
struct LampImages {
  const char* lamp;
  const char* frame;
};
LampImages lampImagesOf(WarningLamp::WarningType type, bool modernDark, bool useCircle);

#endif

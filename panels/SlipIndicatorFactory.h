#ifndef VANTREL_SLIPINDICATORFACTORY_H
#define VANTREL_SLIPINDICATORFACTORY_H

#include "IPanelFactory.h"
#include "LazyTexture.h"

#include <SColor.h>

class Context;
struct PanelServices;
class FlightData;
namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

// Makes slip indicators; its options are the text colour ("Color"), whether the turn rate is
// written ("drawText") and the background colour ("pfdColor").
class SlipIndicatorFactory : public IPanelFactory {
 public:
  SlipIndicatorFactory(Context* context, const PanelServices* services, const FlightData* flight);

  // A missing key reads 0: a section without options gives no text and no background. A colour
  // component keeps the low 8 bits of its number.
  void loadSetupFromIni(IniFile* ini, std::string section) override;
  bool setup(IniFile* ini, std::string section) override;
  IPanel* Create() override;
  std::string getName() override { return "Slip/Skid Indicator"; }
  // The preview picture inside the largest area of its aspect.
  void renderPreview(irr::core::rect<int> rect) override;

  bool getDrawText() const { return drawText; }
  irr::video::SColor getTextColor() const { return textColor; }
  irr::video::SColor getBackgroundColor() const { return backgroundColor; }

 private:
  Context* context;
  const PanelServices* services;
  const FlightData* flight;  // what the panels read; null: no values
  LazyTexture previewTexture;
  // The options form's defaults until a section is read.
  bool drawText = true;
  irr::video::SColor textColor{255, 255, 255, 255};
  irr::video::SColor backgroundColor{64, 128, 128, 128};
};

#endif

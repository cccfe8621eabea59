#ifndef VANTREL_SPEEDINDICATORFACTORY_H
#define VANTREL_SPEEDINDICATORFACTORY_H

#include "IPanelFactory.h"
#include "LazyTexture.h"

class Context;
struct PanelServices;
class FlightData;
namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

// Makes speed indicators with the current aircraft profile's speeds; its options are the scale's
// exponent (speedFallOff) and the step of its numbers (deltaDesc).
class SpeedIndicatorFactory : public IPanelFactory {
 public:
  SpeedIndicatorFactory(Context* context, const PanelServices* services, const FlightData* flight);

  // A missing or senseless option takes its default (exponent 1; step 0, the standard step of 20),
  // which the log tells.
  void loadSetupFromIni(IniFile* ini, std::string section) override;
  bool setup(IniFile* ini, std::string section) override;
  IPanel* Create() override;
  std::string getName() override { return "Ground/AirSpeedIndicator"; }
  void renderPreview(irr::core::rect<int> rect) override;

  double getSpeedFallOff() const { return speedFallOff; }
  int getDeltaDesc() const { return deltaDesc; }

 private:
  Context* context;
  const PanelServices* services;
  const FlightData* flight;  // what the panels read; null: no values
  LazyTexture previewTexture;
  LazyTexture alphaTexture;
  double speedFallOff = 1.0;
  int deltaDesc = 20;
};

#endif

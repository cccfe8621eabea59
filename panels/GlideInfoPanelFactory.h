#ifndef VANTREL_GLIDEINFOPANELFACTORY_H
#define VANTREL_GLIDEINFOPANELFACTORY_H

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

// Makes glide information panels; the one option is the background colour ("Color").
class GlideInfoPanelFactory : public IPanelFactory {
 public:
  GlideInfoPanelFactory(Context* context, const PanelServices* services, const FlightData* flight);

  // Missing or non-numeric components read 0; alpha is always opaque.
  void loadSetupFromIni(IniFile* ini, std::string section) override;
  // The colour form, run modally; the section's sensor count becomes 0 whatever the result.
  bool setup(IniFile* ini, std::string section) override;
  std::wstring settingsForm() override;
  IPanel* Create() override;
  std::string getName() override { return "GlideInfoPanel"; }
  // The background in the colour with "GlideInfo" on it where it fits.
  void renderPreview(irr::core::rect<int> rect) override;

  irr::video::SColor getColour() const { return colour; }

 private:
  Context* context;
  const PanelServices* services;
  const FlightData* flight;  // what the panels read; null: no values
  // Dark blue, as the standard configuration's glide information panels, until an options read.
  irr::video::SColor colour{255, 0, 0, 128};
  LazyTexture preview;
};

#endif

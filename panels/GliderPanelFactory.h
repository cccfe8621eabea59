#ifndef VANTREL_GLIDERPANELFACTORY_H
#define VANTREL_GLIDERPANELFACTORY_H

#include "glideFigures.h"
#include "IPanelFactory.h"
#include "LazyTexture.h"

#include <SColor.h>

#include <functional>

class Context;
struct PanelServices;
class FlightData;
class IChart;
namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

// Makes glide computers with two colours, a unit set ("NM|feet|feet/min" or "km|m|m/s") and the
// averaging window in milliseconds.
class GliderPanelFactory : public IPanelFactory {
 public:
  GliderPanelFactory(Context* context, const PanelServices* services, const FlightData* flight,
                     std::function<IChart*()> chart);

  // Keys missing from the section read 0 (black colours, a window of 0 ms); a unit text that is
  // neither choice leaves the unit set as it was.
  void loadSetupFromIni(IniFile* ini, std::string section) override;
  // The options form, run modally; it writes only its own rows.
  bool setup(IniFile* ini, std::string section) override;
  std::wstring settingsForm() override;
  IPanel* Create() override;
  std::string getName() override { return "GliderPanel"; }
  void renderPreview(irr::core::rect<int> rect) override;

  irr::video::SColor getColour1() const { return colour1; }
  irr::video::SColor getColour2() const { return colour2; }
  glidefigures::Units getUnits() const { return units; }
  int getAverageTimeSpan() const { return averageTimeSpan; }

 private:
  Context* context;
  const PanelServices* services;
  const FlightData* flight;  // what the panels read; null: no values
  std::function<IChart*()> chart;
  irr::video::SColor colour1{0xff000000};
  irr::video::SColor colour2{0xffffffff};
  glidefigures::Units units = glidefigures::IMPERIAL;
  int averageTimeSpan = 60000;
  LazyTexture preview;
};

#endif

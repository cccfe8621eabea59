#ifndef VANTREL_ONESEGMENTPANELFACTORY_H
#define VANTREL_ONESEGMENTPANELFACTORY_H

#include "IPanelFactory.h"
#include "OneSegmentPanel.h"

#include <SColor.h>

#include <functional>

class Context;
struct PanelServices;
class FlightData;
class IChart;

// Makes one-value displays; its options are the tile's colour, the kind of value, the two border
// lines of Modern Dark and a transparent tile.
class OneSegmentPanelFactory : public IPanelFactory {
 public:
  OneSegmentPanelFactory(Context* context, const PanelServices* services, const FlightData* flight,
                         std::function<IChart*()> chart)
      : context(context), services(services), flight(flight), chart(std::move(chart)) {}

  // A "Type" that names no kind keeps the kind.
  void loadSetupFromIni(IniFile* ini, std::string section) override;
  bool setup(IniFile* ini, std::string section) override;
  std::wstring settingsForm() override;
  IPanel* Create() override;
  std::string getName() override { return "OneSegmentPanel"; }
  // A panel of the loaded options that leaves the shared tile picture alone.
  void renderPreview(irr::core::rect<int> rect) override;

  OneSegmentPanel::SegmentType getType() const { return type; }
  irr::video::SColor getColor() const { return color; }

 private:
  Context* context;
  const PanelServices* services;
  const FlightData* flight;  // what the panels read; null: no values
  std::function<IChart*()> chart;
  irr::video::SColor color{255, 0, 0, 128};
  OneSegmentPanel::SegmentType type = OneSegmentPanel::HEADING;
  bool drawRightBorder = false;
  bool drawBottomBorder = false;
  bool transparent = false;
};

#endif

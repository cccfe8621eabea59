#ifndef VANTREL_GLIDERPANEL_H
#define VANTREL_GLIDERPANEL_H

#include "GlideComputer.h"
#include "IPanel.h"

#include <SColor.h>

#include <functional>
#include <vector>

class Context;
struct PanelServices;
class FlightData;
class IChart;

// The glide computer: a table of nine rows and four columns with the current and averaged vertical
// speed and glide ratio, the aircraft's glide speeds and the altitude left over the current
// procedure's destination airport at the current, averaged and best glide ratio. It takes no input.
class GliderPanel : public IPanel {
 public:
  // chart: the database of the destination airport, null while none is open; colour1, colour2:
  // kept with the options; the table has colours of its own.
  GliderPanel(Context* context, const PanelServices* services, const FlightData* flight, std::function<IChart*()> chart,
              irr::video::SColor colour1, irr::video::SColor colour2, glidefigures::Units units, int averageTimeSpanMs);

  void OnPageChange() override { OnHideGUI(); }
  void render(irr::core::rect<int> rect) override;
  bool processEvent(irr::SEvent event) override { return true; }
  std::string getName() override { return "GliderPanel"; }

  // What the sensors, the flight plan, the chart and the aircraft profile give this frame.
  GlideInputs readInputs() const;
  // The table's cells of the last frame drawn.
  const std::vector<GlideCell>& getCells() const { return cells; }

 private:
  void drawCell(const irr::core::rect<int>& area, const GlideCell& cell);
  void readDestination(GlideInputs& in) const;

  Context* context;
  const PanelServices* services;
  const FlightData* flight;  // null: no values
  std::function<IChart*()> chart;
  irr::video::SColor colour1;
  irr::video::SColor colour2;
  GlideComputer computer;
  std::vector<GlideCell> cells;
};

#endif

/*
 * Gathers the glide computer's inputs each frame and draws the resulting table as coloured cells.
 * render() calls readInputs(), which takes the destination from the active procedure and chart,
 * the glide figures from the aircraft profile and the rest from the sensors. The computer turns
 * these into cells, and drawCell() paints them one at a time. The averages live in the computer
 * member, so they last as long as the panel.
 */
#include "GliderPanel.h"

#include "AirportElement.h"
#include "Altitude_Data.h"
#include "Context.h"
#include "GroundSpeed_Data.h"
#include "IAircraft.h"
#include "IAircraftManager.h"
#include "IChart.h"
#include "IProcedureManager.h"
#include "PanelServices.h"
#include "Skin.h"
#include "VerticalSpeed_Data.h"
#include "instrumentValues.h"
#include "timing.h"
#include "utf8.h"

#include <IGUIFont.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <utility>

using namespace irr;

GliderPanel::GliderPanel(Context* context, const PanelServices* services, const FlightData* flight,
                         std::function<IChart*()> chart, video::SColor colour1, video::SColor colour2,
                         glidefigures::Units units, int averageTimeSpanMs)
    : context(context),
      services(services),
      flight(flight),
      chart(std::move(chart)),
      colour1(colour1),
      colour2(colour2),
      computer(units, averageTimeSpanMs) {}

GlideInputs GliderPanel::readInputs() const {
  // Every value starts as missing, and its flag is set only together with the value, so the
  // computer can tell a real 0 from none.
  GlideInputs in;
  readDestination(in);
  IAircraftManager* profiles = services->aircraft;
  if (IAircraft* aircraft = profiles ? profiles->getAircraft(profiles->getCurrentAircraftIndex()) : nullptr) {
    in.hasAircraft = true;
    in.aircraft = aircraft->getGlidePerformance();
  }
  // Without flight data, the destination and aircraft read above still count.
  if (!flight) return in;
  if (auto* altitude = supplied(flight, ISensorData::ALTITUDE, flight->altitude())) {
    in.altitudeValid = true;
    in.altitude = altitude->altitude;
  }
  if (auto* speed = supplied(flight, ISensorData::GROUND_SPEED, flight->groundSpeed())) {
    in.groundSpeedValid = true;
    in.groundSpeed = speed->groundSpeed;
  }
  if (auto* vertical = supplied(flight, ISensorData::VERTICAL_SPEED, flight->verticalSpeed())) {
    in.verticalSpeedValid = true;
    in.verticalSpeed = vertical->verticalSpeed;
  }
  return in;
}

void GliderPanel::readDestination(GlideInputs& in) const {
  IProcedureManager* plan = services->procedures;
  if (!plan || !plan->hasActiveProcedure()) return;
  IProcedure* procedure = plan->getCurrentProcedure();
  const double remaining = procedure->getGuidance().length;
  // Before the procedure's first update its remaining length is not known.
  in.hasTarget = remaining >= 0.0;
  // The length is copied even when negative; hasTarget keeps it from being shown as an altitude.
  in.remainingNM = remaining;
  if (procedure->getLocationType() != IProcedure::CHART_ELEMENT_LOCATION) {
    in.destination = L"-";
    return;
  }
  // The chart is asked for in each frame, because the database may be opened or closed while the
  // panel exists.
  IChart* database = chart ? chart() : nullptr;
  IChartElement* element = database ? database->getChartElement(procedure->getLocationChartIndex()) : nullptr;
  // The destination keeps its default "n/A" when the chart or the element is not found.
  if (!element) return;
  in.destination = convertUtf8ToWString(element->getTrieInsertionName(0));
  // This check must come before the cast below, which is valid only for airports. Other elements
  // show their name but no altitudes.
  if (element->getType() != IChartElement::AIRPORT) return;
  const auto* airport = static_cast<AirportElement*>(element);
  // An airport of unknown elevation would put the glide altitudes 6000 ft too high.
  in.isAirport = airport->elevation != AirportElement::UNKNOWN_ELEVATION;
  in.elevationFeet = airport->elevation;
}

void GliderPanel::render(core::rect<int> area) {
  // The cells are kept after drawing so that getCells() can return them.
  cells = computer.update(readInputs(), static_cast<uint32_t>(getMilliSecs()));
  for (const GlideCell& cell : cells) drawCell(area, cell);
}

void GliderPanel::drawCell(const core::rect<int>& area, const GlideCell& cell) {
  const int w = area.getWidth();
  const int h = area.getHeight();
  const int x1 = area.UpperLeftCorner.X;
  const int y1 = area.UpperLeftCorner.Y;
  // The right edge is the end of the first column plus the width of the further ones. At a width
  // of 400, column 0 with span 2 ends at 100 + 100 = 200.
  const int right = x1 + (cell.column + 1) * w / 4 + (cell.span - 1) * w / 4;
  // Multiplying before dividing makes neighbouring rows share an edge: at a height of 100, row 0
  // ends and row 1 starts at 11.
  const core::rect<int> box(x1 + cell.column * w / 4, y1 + cell.row * h / 9, right, y1 + (cell.row + 1) * h / 9);
  // Blue falls from left to right, 128, 85, 42 and 0 for columns 0 to 3, while green rises by 16 a
  // row up to 128 in row 8.
  const int blue = (384 - 128 * cell.column) / 3;
  const video::SColor background(255, 0, 16 * cell.row, blue);
  // The complement of the background, which has no red, keeps the text readable in every cell.
  const video::SColor text(255, 255, 255 - 16 * cell.row, 255 - blue);
  video::IVideoDriver* driver = context->getIrrlichtDevice()->getVideoDriver();
  driver->draw2DRectangle(background, box);
  // Only the destination heading spans four columns. Its line along the top sets the altitude part
  // apart and is drawn after the rectangle, which would cover it.
  if (cell.span == 4) driver->draw2DLine(box.UpperLeftCorner, core::vector2d<int>(box.LowerRightCorner.X, box.UpperLeftCorner.Y),
                                         video::SColor(255, 0, 0, 0));
  gui::IGUIFont* font = context->skin ? context->skin->getFont() : nullptr;
  // The cell is also the clipping box, so long text is cut at its edge and does not run into the
  // next cell.
  if (font) font->draw(cell.text.c_str(), box, text, true, true, &box);
}

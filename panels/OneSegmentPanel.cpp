#include "OneSegmentPanel.h"

#include "Altitude_Data.h"
#include "ButtonTexture.h"
#include "Context.h"
#include "Drawer2D.h"
#include "FlexibleFont.h"
#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "IChart.h"
#include "IChartElement.h"
#include "IProcedure.h"
#include "IProcedureManager.h"
#include "ITerrainManager.h"
#include "PanelServices.h"
#include "Pressure_Data.h"
#include "Temperature_Data.h"
#include "UnitConverter.h"
#include "airData.h"
#include "diagnostics.h"
#include "instrumentValues.h"
#include "oneValueText.h"
#include "panelColours.h"
#include "panelSupport.h"
#include "timing.h"
#include "units.h"
#include "utf8.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>

using namespace irr;

namespace {

// The tile every one-value display draws with; made by the first frame that lacks it.
std::unique_ptr<ButtonTexture> oneSegment;

const video::SColor modernGrey(255, 67, 67, 67);
const wchar_t* const notAvailable = L"n/A";

const char* const typeNames[OneSegmentPanel::SEGMENT_TYPE_COUNT] = {
    "HEADING",  "BEARING", "ETE",      "ETA",             "DISTANCE",         "NEXTWPT",
    "GROUNDSPEED", "ALTITUDE", "UTC",  "DATE",            "POSITION",         "SATCOUNT",
    "PRESSURE_INSIDE", "PRESSURE_OUTSIDE", "TEMPERATURE_INSIDE", "TEMPERATURE_OUTSIDE", "PRESSURE_ALTITUDE",
    "ALTITUDE_AGL"};

// The record of the type while its value is current, else null.
template <typename Record>
const Record* current(const FlightData* flight, ISensorData::Type type, const Record* (FlightData::*record)() const) {
  return isValueCurrent(flight, type, getMilliSecs()) ? (flight->*record)() : nullptr;
}

double altitudeFactor(const units::UnitConverter* converter) {
  return units::perMetre(units::lengthUnitOf(converter, units::ALTITUDE, units::FEET));
}

const wchar_t* unitLabel(const units::UnitConverter* converter, units::Quantity quantity) {
  return converter ? converter->getDefaultUnitLabel(quantity).c_str() : L"";
}

}  // namespace

bool segmentTypeOf(const std::string& name, OneSegmentPanel::SegmentType& type) {
  if (name == "PRESSURE_ALTITUDE_INSIDE") {
    type = OneSegmentPanel::PRESSURE_ALTITUDE;
    return true;
  }
  for (int t = 0; t < OneSegmentPanel::SEGMENT_TYPE_COUNT; ++t) {
    if (name != typeNames[t]) continue;
    type = static_cast<OneSegmentPanel::SegmentType>(t);
    return true;
  }
  return false;
}

OneSegmentPanel::OneSegmentPanel(Context* context, const PanelServices* services, const FlightData* flight,
                                 std::function<IChart*()> chart, video::SColor color, SegmentType type,
                                 bool drawRightBorder, bool drawBottomBorder, bool transparent, bool keepSharedTexture)
    : context(context),
      services(services),
      flight(flight),
      chart(std::move(chart)),
      color(color),
      type(type),
      drawRightBorder(drawRightBorder),
      drawBottomBorder(drawBottomBorder),
      transparent(transparent),
      keepSharedTexture(keepSharedTexture) {}

OneSegmentPanel::~OneSegmentPanel() {
  if (!keepSharedTexture) oneSegment.reset();
}

OneSegmentPanel::Reading OneSegmentPanel::read() const {
  Reading r;
  read(r);
  return r;
}

void OneSegmentPanel::read(Reading& r) const {
  IProcedureManager* procedures = services->procedures;
  IProcedure* procedure = procedures ? procedures->getCurrentProcedure() : nullptr;
  const ProcedureGuidance* guidance = procedure ? &procedure->getGuidance() : nullptr;
  int hour = 0, minute = 0, second = 0;
  r.caption.clear();
  r.value.assign(notAvailable);
  // The value's text replaces "n/A".
  std::wstring& value = r.value;
  const auto known = [&value]() -> std::wstring& {
    value.clear();
    return value;
  };
  switch (type) {
    case HEADING:
      r.caption.assign(L"Track");
      if (isValueCurrent(flight, ISensorData::HEADING, getMilliSecs())) {
        appendRoundedText(known(), flight->derived().desiredTrack);
        value += L"\u00b0";
      }
      break;
    case BEARING: {
      r.caption.assign(L"Bearing");
      const double b = procedure ? procedure->getDesiredBearing(flight) : -1.0;
      if (b > -0.5) {
        appendWholeText(known(), static_cast<long>(std::floor(b + 0.5)));
        value += L"\u00b0";
      }
      break;
    }
    case ETE:
      r.caption.assign(L"ETE");
      if (guidance && guidance->ete >= 0) appendDurationText(known(), guidance->ete);
      break;
    case ETA:
      r.caption.assign(L"ETA");
      currentUtcTime(flight, getMilliSecs(), hour, minute, second);
      if (guidance && guidance->ete >= 0)
        appendClockText(known(), guidance->ete + second + 60L * minute + 3600L * hour);
      break;
    case DISTANCE:
      r.caption.assign(L"Dist");
      if (guidance && guidance->length > -1e-8)
        appendRoundedText(
            known(), guidance->length * units::metresPer(units::NAUTICAL_MILES) *
                         units::perMetre(units::lengthUnitOf(services->units, units::DISTANCE, units::NAUTICAL_MILES)));
      break;
    case NEXTWPT: {
      r.caption.assign(L"Next");
      value.assign(L"-");
      IChart* database = chart ? chart() : nullptr;
      if (!database || !procedure || procedure->getLocationType() != IProcedure::CHART_ELEMENT_LOCATION) break;
      IChartElement* element = database->getChartElement(procedure->getLocationChartIndex());
      if (element) appendUtf8AsWString(known(), element->getIndicatedLabel(false, services->units));
      break;
    }
    case GROUNDSPEED: {
      r.caption.assign(L"GS");
      auto* record = current(flight, ISensorData::GROUND_SPEED, &FlightData::groundSpeed);
      if (record)
        appendRoundedText(known(), record->groundSpeed *
                                       units::perKnot(units::speedUnitOf(services->units, units::SPEED, units::KNOTS)));
      break;
    }
    case ALTITUDE:
      r.caption.assign(context->portrait ? L"MSL" : L"Alt MSL");
      if (isValueCurrent(flight, indicatedAltitudeSource(flight), getMilliSecs()))
        appendRoundedText(known(), flight->derived().indicatedAltitude * altitudeFactor(services->units));
      break;
    case UTC:
      r.caption.assign(L"UTC");
      currentUtcTime(flight, getMilliSecs(), hour, minute, second);
      appendClockText(known(), second + 60L * minute + 3600L * hour);
      break;
    case DATE: {
      r.caption.assign(L"Date");
      auto* fix = current(flight, ISensorData::GPS, &FlightData::gps);
      if (fix && fix->dateAvailable) {
        appendTwoDigitText(known(), fix->month);
        value += L'/';
        appendTwoDigitText(value, fix->day);
        value += L'/';
        appendWholeText(value, fix->year);
      }
      break;
    }
    case POSITION: {
      r.caption.assign(L"Pos");
      auto* fix = current(flight, ISensorData::GPS, &FlightData::gps);
      if (fix && fix->positionAvailable) value = fix->calcLatitudeString() + L"\n" + fix->calcLongitudeString();
      break;
    }
    case SATCOUNT: {
      r.caption.assign(L"#Sats");
      auto* fix = current(flight, ISensorData::GPS, &FlightData::gps);
      if (!fix) break;
      if (fix->satelliteCount < 0)
        value.assign(L"-");
      else
        appendWholeText(known(), fix->satelliteCount);
      break;
    }
    case PRESSURE_INSIDE:
    case PRESSURE_OUTSIDE: {
      const bool inside = type == PRESSURE_INSIDE;
      r.caption.assign(inside ? L"Pin [" : L"Pout [").append(unitLabel(services->units, units::PRESSURE)).append(L"]");
      auto* record = current(flight, inside ? ISensorData::INSIDE_PRESSURE : ISensorData::OUTSIDE_PRESSURE,
                         inside ? &FlightData::insidePressure : &FlightData::outsidePressure);
      if (record && record->pressure > 1e-8)
        appendPressureText(known(), record->pressure, units::pressureUnitOf(services->units, units::HECTOPASCALS));
      break;
    }
    case TEMPERATURE_INSIDE:
    case TEMPERATURE_OUTSIDE: {
      const bool inside = type == TEMPERATURE_INSIDE;
      r.caption.assign(inside ? L"IAT [" : L"OAT [")
          .append(unitLabel(services->units, units::TEMPERATURE))
          .append(L"]");
      auto* record = current(flight, inside ? ISensorData::INSIDE_TEMPERATURE : ISensorData::OUTSIDE_TEMPERATURE,
                             inside ? &FlightData::insideTemperature : &FlightData::outsideTemperature);
      if (record && record->temperature >= -273.15)
        appendRoundedText(known(), units::fromCelsius(record->temperature,
                                                      units::temperatureUnitOf(services->units, units::CELSIUS)));
      break;
    }
    case PRESSURE_ALTITUDE: {
      r.caption.assign(L"P.Alt");
      const Pressure_Data* pressure = flight ? flight->suitablePressure() : nullptr;
      if (pressure && pressure->pressure > 1e-8 && isValueCurrent(flight, pressure->getType(), getMilliSecs()))
        appendRoundedText(known(), calcAltitudeFromPressure(pressure->pressure, units::STANDARD_PRESSURE_HECTOPASCAL) *
                                       altitudeFactor(services->units));
      break;
    }
    case ALTITUDE_AGL: {
      r.caption.assign(context->portrait ? L"AGL" : L"Alt AGL");
      IChart* database = chart ? chart() : nullptr;
      ITerrainManager* terrain = database ? database->getTerrainManager() : nullptr;
      const float elevation = terrain ? terrain->getCurrentElevation(false) : std::numeric_limits<float>::infinity();
      auto* record = current(flight, ISensorData::ALTITUDE, &FlightData::altitude);
      if (std::fabs(elevation) <= std::numeric_limits<float>::max() && record)
        appendRoundedToTensText(known(), (record->altitude - elevation) * altitudeFactor(services->units));
      break;
    }
    default: break;
  }
}

void OneSegmentPanel::render(core::rect<int> rect) {
  Drawer2D* drawer = context->getDrawer();
  video::IVideoDriver* driver = context->getIrrlichtDevice()->getVideoDriver();
  if (!oneSegment && drawer) {
    oneSegment = std::make_unique<ButtonTexture>(driver, drawer, context->getPath("media/onesegment.png"), 0.4f, 0.1f);
    diag("creating onesegment button texture\n");
  }
  const bool modernDark = skinModeOf(context) == Skin::MODERN_DARK;
  const int w = rect.getWidth();
  const int h = rect.getHeight();
  const core::vector2d<int>& a = rect.UpperLeftCorner;
  const core::vector2d<int>& b = rect.LowerRightCorner;
  if (modernDark) {
    if (!transparent) driver->draw2DRectangle(modernGrey, rect);
    if (drawRightBorder) driver->draw2DLine(core::vector2d<int>(b.X, a.Y + h / 6), core::vector2d<int>(b.X, b.Y - h / 6), PANEL_WHITE);
    if (drawBottomBorder) driver->draw2DLine(core::vector2d<int>(a.X + w / 6, b.Y), core::vector2d<int>(b.X - w / 6, b.Y), PANEL_WHITE);
  } else if (!transparent && oneSegment) {
    const video::SColor tint[4] = {color, color, color, color};
    oneSegment->drawButton(rect, nullptr, tint, false);
  }
  read(shown);
  FlexibleFont* font = context->getFlexibleFont();
  if (!font) return;
  const double f = modernDark ? 0.075 : 0.0;
  const core::rect<int> captionBox(static_cast<int>(a.X + f * w), static_cast<int>(a.Y + f * h), static_cast<int>(b.X - f * w),
                                   b.Y - h / 2);
  const core::rect<int> valueBox(static_cast<int>(a.X + f * w), a.Y + h / 2, static_cast<int>(b.X - f * w),
                                 static_cast<int>(b.Y - f * h));
  const video::SColor inverse(255, 255 - color.getRed(), 255 - color.getGreen(), 255 - color.getBlue());
  const video::SColor captionColour = modernDark ? (transparent ? PANEL_BLACK : PANEL_WHITE) : inverse;
  const core::vector2df scale = font->getDefaultScale();
  const auto fitted = [font](const std::wstring& text, const core::rect<int>& box) {
    const f32 s = font->calculateOptimalScale(
        text.c_str(), core::dimension2du(static_cast<u32>(std::max(box.getWidth(), 0)), static_cast<u32>(std::max(box.getHeight(), 0))));
    font->setDefaultScale(core::vector2df(s, s));
  };
  fitted(shown.caption, captionBox);
  font->draw(shown.caption.c_str(), captionBox, captionColour, true, true, &rect);
  fitted(shown.value, valueBox);
  font->draw(shown.value.c_str(), valueBox, transparent ? PANEL_BLACK : PANEL_WHITE, true, false, &rect);
  font->setDefaultScale(scale);
  if (drawer) drawer->setColor(PANEL_WHITE);
}

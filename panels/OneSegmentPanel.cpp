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
#include "PanelManager.h"
#include "Pressure_Data.h"
#include "SensorManager.h"
#include "Temperature_Data.h"
#include "UnitConverter.h"
#include "airData.h"
#include "diagnostics.h"
#include "instrumentValues.h"
#include "oneValueText.h"
#include "panelSupport.h"
#include "timing.h"
#include "units.h"
#include "utf8.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace irr;

namespace {

// The tile every one-value display draws with; made by the first frame that lacks it.
std::unique_ptr<ButtonTexture> oneSegment;

const video::SColor white(255, 255, 255, 255);
const video::SColor black(255, 0, 0, 0);
const video::SColor modernGrey(255, 67, 67, 67);
const wchar_t* const notAvailable = L"n/A";

const char* const typeNames[OneSegmentPanel::SEGMENT_TYPE_COUNT] = {
    "HEADING",  "BEARING", "ETE",      "ETA",             "DISTANCE",         "NEXTWPT",
    "GROUNDSPEED", "ALTITUDE", "UTC",  "DATE",            "POSITION",         "SATCOUNT",
    "PRESSURE_INSIDE", "PRESSURE_OUTSIDE", "TEMPERATURE_INSIDE", "TEMPERATURE_OUTSIDE", "PRESSURE_ALTITUDE",
    "ALTITUDE_AGL"};

// The record of the type while its value is current, else null.
template <typename Record>
Record* current(SensorManager* sensors, ISensorData::Type type) {
  return isValueCurrent(sensors, type, getMilliSecs()) ? defaultRecord<Record>(sensors, type) : nullptr;
}

double altitudeFactor(Context* context) {
  return units::perMetre(units::lengthUnitOf(context->unitConverter, units::ALTITUDE, units::FEET));
}

std::wstring unitLabel(Context* context, units::Quantity quantity) {
  return context->unitConverter ? context->unitConverter->getDefaultUnitLabel(quantity) : L"";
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

OneSegmentPanel::OneSegmentPanel(Context* context, video::SColor color, SegmentType type, bool drawRightBorder,
                                 bool drawBottomBorder, bool transparent, bool keepSharedTexture)
    : context(context),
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
  SensorManager* sensors = context->sensorManager;
  IProcedureManager* procedures = context->panelManager ? context->panelManager->getProcedureManager() : nullptr;
  IProcedure* procedure = procedures ? procedures->getCurrentProcedure() : nullptr;
  const ProcedureGuidance* guidance = procedure ? &procedure->getGuidance() : nullptr;
  int hour = 0, minute = 0, second = 0;
  Reading r{L"", notAvailable};
  switch (type) {
    case HEADING:
      r.caption = L"Track";
      if (sensors && current<ISensorData>(sensors, ISensorData::HEADING))
        r.value = roundedText(sensors->getDesiredTrack()) + L"\u00b0";
      break;
    case BEARING: {
      r.caption = L"Bearing";
      const double b = procedure ? procedure->getDesiredBearing(sensors) : -1.0;
      if (b > -0.5) r.value = std::to_wstring(static_cast<long>(std::floor(b + 0.5))) + L"\u00b0";
      break;
    }
    case ETE:
      r.caption = L"ETE";
      if (guidance && guidance->ete >= 0) r.value = durationText(guidance->ete);
      break;
    case ETA:
      r.caption = L"ETA";
      if (sensors) sensors->getUTCTime(hour, minute, second);
      if (guidance && guidance->ete >= 0) r.value = clockText(guidance->ete + second + 60L * minute + 3600L * hour);
      break;
    case DISTANCE:
      r.caption = L"Dist";
      if (guidance && guidance->length > -1e-8)
        r.value = roundedText(guidance->length * units::metresPer(units::NAUTICAL_MILES) *
                              units::perMetre(units::lengthUnitOf(context->unitConverter, units::DISTANCE,
                                                                  units::NAUTICAL_MILES)));
      break;
    case NEXTWPT: {
      r.caption = L"Next";
      r.value = L"-";
      IChart* chart = context->panelManager ? context->panelManager->getChart() : nullptr;
      if (!chart || !procedure || procedure->getLocationType() != IProcedure::CHART_ELEMENT_LOCATION) break;
      IChartElement* element = chart->getChartElement(procedure->getLocationChartIndex());
      if (element) r.value = convertUtf8ToWString(element->getIndicatedLabel(false, context->unitConverter));
      break;
    }
    case GROUNDSPEED: {
      r.caption = L"GS";
      auto* record = current<GroundSpeed_Data>(sensors, ISensorData::GROUND_SPEED);
      if (record)
        r.value = roundedText(record->groundSpeed *
                              units::perKnot(units::speedUnitOf(context->unitConverter, units::SPEED, units::KNOTS)));
      break;
    }
    case ALTITUDE:
      r.caption = context->portrait ? L"MSL" : L"Alt MSL";
      r.value = roundedText((sensors ? sensors->getIndicatedAltitude() : -1.0) * altitudeFactor(context));
      break;
    case UTC:
      r.caption = L"UTC";
      if (sensors) sensors->getUTCTime(hour, minute, second);
      r.value = clockText(second + 60L * minute + 3600L * hour);
      break;
    case DATE: {
      r.caption = L"Date";
      auto* fix = current<GPS_Data>(sensors, ISensorData::GPS);
      if (fix && fix->dateAvailable)
        r.value = (fix->month < 10 ? L"0" : L"") + std::to_wstring(fix->month) + L"/" + (fix->day < 10 ? L"0" : L"") +
                  std::to_wstring(fix->day) + L"/" + std::to_wstring(fix->year);
      break;
    }
    case POSITION: {
      r.caption = L"Pos";
      auto* fix = current<GPS_Data>(sensors, ISensorData::GPS);
      if (fix && fix->positionAvailable) r.value = fix->calcLatitudeString() + L"\n" + fix->calcLongitudeString();
      break;
    }
    case SATCOUNT: {
      r.caption = L"#Sats";
      auto* fix = current<GPS_Data>(sensors, ISensorData::GPS);
      if (fix) r.value = fix->satelliteCount < 0 ? L"-" : std::to_wstring(fix->satelliteCount);
      break;
    }
    case PRESSURE_INSIDE:
    case PRESSURE_OUTSIDE: {
      const bool inside = type == PRESSURE_INSIDE;
      r.caption = std::wstring(L"P") + (inside ? L"in" : L"out") + L" [" + unitLabel(context, units::PRESSURE) + L"]";
      auto* record = current<Pressure_Data>(sensors, inside ? ISensorData::INSIDE_PRESSURE : ISensorData::OUTSIDE_PRESSURE);
      if (record && record->pressure > 1e-8)
        r.value = pressureText(record->pressure, units::pressureUnitOf(context->unitConverter, units::HECTOPASCALS));
      break;
    }
    case TEMPERATURE_INSIDE:
    case TEMPERATURE_OUTSIDE: {
      const bool inside = type == TEMPERATURE_INSIDE;
      r.caption = std::wstring(inside ? L"IAT" : L"OAT") + L" [" + unitLabel(context, units::TEMPERATURE) + L"]";
      auto* record =
          current<Temperature_Data>(sensors, inside ? ISensorData::INSIDE_TEMPERATURE : ISensorData::OUTSIDE_TEMPERATURE);
      if (record && record->temperature >= -273.15)
        r.value = roundedText(
            units::fromCelsius(record->temperature, units::temperatureUnitOf(context->unitConverter, units::CELSIUS)));
      break;
    }
    case PRESSURE_ALTITUDE: {
      r.caption = L"P.Alt";
      Pressure_Data* pressure = sensors ? sensors->getMostSuitablePressureData() : nullptr;
      if (pressure && pressure->pressure > 1e-8)
        r.value = roundedText(calcAltitudeFromPressure(pressure->pressure, units::STANDARD_PRESSURE_HECTOPASCAL) *
                              altitudeFactor(context));
      break;
    }
    case ALTITUDE_AGL: {
      r.caption = context->portrait ? L"AGL" : L"Alt AGL";
      ITerrainManager* terrain = context->panelManager ? context->panelManager->getTerrainManager() : nullptr;
      const float elevation = terrain ? terrain->getCurrentElevation(false) : std::numeric_limits<float>::infinity();
      auto* record = current<Altitude_Data>(sensors, ISensorData::ALTITUDE);
      if (std::fabs(elevation) <= std::numeric_limits<float>::max() && record)
        r.value = roundedToTensText((record->altitude - elevation) * altitudeFactor(context));
      break;
    }
    default: break;
  }
  return r;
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
    if (drawRightBorder) driver->draw2DLine(core::vector2d<int>(b.X, a.Y + h / 6), core::vector2d<int>(b.X, b.Y - h / 6), white);
    if (drawBottomBorder) driver->draw2DLine(core::vector2d<int>(a.X + w / 6, b.Y), core::vector2d<int>(b.X - w / 6, b.Y), white);
  } else if (!transparent && oneSegment) {
    const video::SColor tint[4] = {color, color, color, color};
    oneSegment->drawButton(rect, nullptr, tint, false);
  }
  const Reading reading = read();
  FlexibleFont* font = context->getFlexibleFont();
  if (!font) return;
  const double f = modernDark ? 0.075 : 0.0;
  const core::rect<int> captionBox(static_cast<int>(a.X + f * w), static_cast<int>(a.Y + f * h), static_cast<int>(b.X - f * w),
                                   b.Y - h / 2);
  const core::rect<int> valueBox(static_cast<int>(a.X + f * w), a.Y + h / 2, static_cast<int>(b.X - f * w),
                                 static_cast<int>(b.Y - f * h));
  const video::SColor inverse(255, 255 - color.getRed(), 255 - color.getGreen(), 255 - color.getBlue());
  const video::SColor captionColour = modernDark ? (transparent ? black : white) : inverse;
  const core::vector2df scale = font->getDefaultScale();
  const auto fitted = [font](const std::wstring& text, const core::rect<int>& box) {
    const f32 s = font->calculateOptimalScale(
        text.c_str(), core::dimension2du(static_cast<u32>(std::max(box.getWidth(), 0)), static_cast<u32>(std::max(box.getHeight(), 0))));
    font->setDefaultScale(core::vector2df(s, s));
  };
  fitted(reading.caption, captionBox);
  font->draw(reading.caption.c_str(), captionBox, captionColour, true, true, &rect);
  fitted(reading.value, valueBox);
  font->draw(reading.value.c_str(), valueBox, transparent ? black : white, true, false, &rect);
  font->setDefaultScale(scale);
  if (drawer) drawer->setColor(white);
}

/*
 * Shows one flight value with its caption in a rectangle, as a flat dark tile or a tinted texture.
 * Each draw reads the value anew: read gathers the sources into Inputs, finds the type's row in
 * segments and calls that row's function, which replaces the preset "n/A" if it has something to
 * show. The texts stay in shown, from which render decides whether a time display must ask for
 * another frame. typeNames and segments are both indexed by SegmentType and must keep its order.
 * The tile texture is shared by the panels of this class and made by the first draw that needs it.
 */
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
#include "redrawRequest.h"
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
// Also the mark of a missing value: render compares the ETA's text with it.
const wchar_t* const notAvailable = L"n/A";

// In the order of SegmentType, because segmentTypeOf turns a name's position into the type.
const char* const typeNames[OneSegmentPanel::SEGMENT_TYPE_COUNT] = {
    "HEADING",  "BEARING", "ETE",      "ETA",             "DISTANCE",         "NEXTWPT",
    "GROUNDSPEED", "ALTITUDE", "UTC",  "DATE",            "POSITION",         "SATCOUNT",
    "PRESSURE_INSIDE", "PRESSURE_OUTSIDE", "TEMPERATURE_INSIDE", "TEMPERATURE_OUTSIDE", "PRESSURE_ALTITUDE",
    "ALTITUDE_AGL"};

// The record of the type while its value is current, else null.
template <typename Record>
const Record* current(const FlightData* flight, ISensorData::Type type, const Record* (FlightData::*record)() const) {
  // The flight is dereferenced only once the value is found current, which relies on
  // isValueCurrent being false for a null flight.
  return isValueCurrent(flight, type, getMilliSecs()) ? (flight->*record)() : nullptr;
}

// Multiplies a height in metres, so callers must not pass feet: with feet as the unit, 1000 m
// becomes about 3281.
double altitudeFactor(const units::UnitConverter* converter) {
  return units::perMetre(units::lengthUnitOf(converter, units::ALTITUDE, units::FEET));
}

const wchar_t* unitLabel(const units::UnitConverter* converter, units::Quantity quantity) {
  // With no converter the label is empty and a caption such as "Pin [" ends up as "Pin []".
  return converter ? converter->getDefaultUnitLabel(quantity).c_str() : L"";
}

}  // namespace

// The kinds' readings, by name apart from the other sources of a unity build.
namespace segmentValues {
namespace {

// What the values are read from.
struct Inputs {
  const FlightData* flight;  // null: no values
  units::UnitConverter* units;
  IProcedure* procedure;              // null: none flown
  const ProcedureGuidance* guidance;  // the flown procedure's
  const std::function<IChart*()>& chart;

  // May be null in two ways, by an empty function or by a function returning null, so each reader
  // checks the result.
  IChart* database() const { return chart ? chart() : nullptr; }
};

// The value's text replaces "n/A".
std::wstring& known(std::wstring& value) {
  value.clear();
  return value;
}

long utcSecondsOfDay(const FlightData* flight) {
  int hour = 0, minute = 0, second = 0;
  // The result telling the source is ignored, as either clock will do here.
  currentUtcTime(flight, getMilliSecs(), hour, minute, second);
  // 01:02:03 gives 3 + 120 + 3600 = 3723.
  return second + 60L * minute + 3600L * hour;
}

// A time of day changes by itself, with no new value to redraw the screen: the frame that shows
// the system clock's next second is asked for, or, while the fix's time is shown, the one in which
// it stops being current. Once a second at most and only the segment's rectangle, so a still page
// stays cheap.
void requestNextSecond(const FlightData* flight, const core::rect<int>& rect) {
  int hour = 0, minute = 0, second = 0;
  const uint64_t now = getMilliSecs();
  // True while the fix's time is the one shown; that display changes with new fixes and needs no
  // ticking.
  if (currentUtcTime(flight, now, hour, minute, second)) {
    showsValue(flight, ISensorData::GPS, now);
    return;
  }
  // One pixel is added because draw puts the border lines on the lower right corner's own
  // coordinates: a rectangle ending at 100 gives a region ending at 101.
  const ScreenRegion region{rect.UpperLeftCorner.X, rect.UpperLeftCorner.Y, rect.LowerRightCorner.X + 1,
                            rect.LowerRightCorner.Y + 1};
  requestRedrawAt(now + msToNextEpochSecond(), region);
}

void readTrack(const Inputs& in, std::wstring& value) {
  // The derived track is shown only while a heading is current; otherwise "n/A" stays, without a
  // degree sign.
  if (!isValueCurrent(in.flight, ISensorData::HEADING, getMilliSecs())) return;
  appendRoundedText(known(value), in.flight->derived().desiredTrack);
  value += L"\u00b0";
}

void readBearing(const Inputs& in, std::wstring& value) {
  const double b = in.procedure ? in.procedure->getDesiredBearing(in.flight) : -1.0;
  // -1 stands for no bearing. Whatever passes this limit rounds to 0 or more, so no negative
  // bearing is shown.
  if (b <= -0.5) return;
  // Rounds to the nearest degree without wrapping: 359.6 is shown as 360.
  appendWholeText(known(value), static_cast<long>(std::floor(b + 0.5)));
  value += L"\u00b0";
}

void readEte(const Inputs& in, std::wstring& value) {
  // A negative time means that none is known; zero is a valid one.
  if (in.guidance && in.guidance->ete >= 0) appendDurationText(known(value), in.guidance->ete);
}

void readEta(const Inputs& in, std::wstring& value) {
  // Both are in seconds. Near midnight the sum passes a day, such as 86100 + 600 = 86700, and is
  // handed on unwrapped.
  if (in.guidance && in.guidance->ete >= 0) appendClockText(known(value), in.guidance->ete + utcSecondsOfDay(in.flight));
}

void readDistance(const Inputs& in, std::wstring& value) {
  // Zero is a valid length; the small tolerance also lets a rounding error just below it through.
  if (!in.guidance || in.guidance->length <= -1e-8) return;
  // By way of metres: 10 nautical miles are 18520 m, thus 18.52 before rounding when the unit is
  // kilometres.
  appendRoundedText(known(value), in.guidance->length * units::metresPer(units::NAUTICAL_MILES) *
                                      units::perMetre(units::lengthUnitOf(in.units, units::DISTANCE,
                                                                          units::NAUTICAL_MILES)));
}

void readNextWaypoint(const Inputs& in, std::wstring& value) {
  // Set first, so that each way out without a waypoint shows "-" instead of "n/A".
  value.assign(L"-");
  IChart* database = in.database();
  if (!database || !in.procedure || in.procedure->getLocationType() != IProcedure::CHART_ELEMENT_LOCATION) return;
  IChartElement* element = database->getChartElement(in.procedure->getLocationChartIndex());
  if (element) appendUtf8AsWString(known(value), element->getIndicatedLabel(false, in.units));
}

void readGroundSpeed(const Inputs& in, std::wstring& value) {
  auto* record = current(in.flight, ISensorData::GROUND_SPEED, &FlightData::groundSpeed);
  if (!record) return;
  // The record holds knots, so the factor goes from knots to the chosen speed unit.
  appendRoundedText(known(value),
                    record->groundSpeed * units::perKnot(units::speedUnitOf(in.units, units::SPEED, units::KNOTS)));
}

void readAltitude(const Inputs& in, std::wstring& value) {
  // The indicated altitude can come from different sensors, so it is the one named as its source
  // that must be current.
  if (isValueCurrent(in.flight, indicatedAltitudeSource(in.flight), getMilliSecs()))
    appendRoundedText(known(value), in.flight->derived().indicatedAltitude * altitudeFactor(in.units));
}

// Has no "n/A" case: without a current fix time the system clock supplies one.
void readUtc(const Inputs& in, std::wstring& value) { appendClockText(known(value), utcSecondsOfDay(in.flight)); }

void readDate(const Inputs& in, std::wstring& value) {
  auto* fix = current(in.flight, ISensorData::GPS, &FlightData::gps);
  if (!fix || !fix->dateAvailable) return;
  // Only the first part goes through known; using it again would clear what has been written.
  // Month 3 and day 9 start the text as 03/09/.
  appendTwoDigitText(known(value), fix->month);
  value += L'/';
  appendTwoDigitText(value, fix->day);
  value += L'/';
  appendWholeText(value, fix->year);
}

void readPosition(const Inputs& in, std::wstring& value) {
  auto* fix = current(in.flight, ISensorData::GPS, &FlightData::gps);
  // Latitude and longitude on two lines, replacing "n/A" as a whole.
  if (fix && fix->positionAvailable) value = fix->calcLatitudeString() + L"\n" + fix->calcLongitudeString();
}

void readSatelliteCount(const Inputs& in, std::wstring& value) {
  auto* fix = current(in.flight, ISensorData::GPS, &FlightData::gps);
  if (!fix) return;
  // A fix without a satellite count shows "-", which sets it apart from having no fix at all.
  if (fix->satelliteCount < 0)
    value.assign(L"-");
  else
    appendWholeText(known(value), fix->satelliteCount);
}

void showPressure(const Pressure_Data* record, const Inputs& in, std::wstring& value) {
  // Zero or a negative pressure counts as no reading and leaves "n/A".
  if (record && record->pressure > 1e-8)
    appendPressureText(known(value), record->pressure, units::pressureUnitOf(in.units, units::HECTOPASCALS));
}

void readPressureInside(const Inputs& in, std::wstring& value) {
  showPressure(current(in.flight, ISensorData::INSIDE_PRESSURE, &FlightData::insidePressure), in, value);
}

void readPressureOutside(const Inputs& in, std::wstring& value) {
  showPressure(current(in.flight, ISensorData::OUTSIDE_PRESSURE, &FlightData::outsidePressure), in, value);
}

void showTemperature(const Temperature_Data* record, const Inputs& in, std::wstring& value) {
  // Celsius; anything below absolute zero cannot be a measurement and leaves "n/A".
  if (record && record->temperature >= -273.15)
    appendRoundedText(known(value),
                      units::fromCelsius(record->temperature, units::temperatureUnitOf(in.units, units::CELSIUS)));
}

void readTemperatureInside(const Inputs& in, std::wstring& value) {
  showTemperature(current(in.flight, ISensorData::INSIDE_TEMPERATURE, &FlightData::insideTemperature), in, value);
}

void readTemperatureOutside(const Inputs& in, std::wstring& value) {
  showTemperature(current(in.flight, ISensorData::OUTSIDE_TEMPERATURE, &FlightData::outsideTemperature), in, value);
}

void readPressureAltitude(const Inputs& in, std::wstring& value) {
  const Pressure_Data* pressure = in.flight ? in.flight->suitablePressure() : nullptr;
  // suitablePressure chooses the record, so its own type is checked for being current rather than
  // a fixed one. The standard pressure as reference makes the height zero where the two pressures
  // are equal.
  if (pressure && pressure->pressure > 1e-8 && isValueCurrent(in.flight, pressure->getType(), getMilliSecs()))
    appendRoundedText(known(value), calcAltitudeFromPressure(pressure->pressure, units::STANDARD_PRESSURE_HECTOPASCAL) *
                                        altitudeFactor(in.units));
}

void readHeightAboveGround(const Inputs& in, std::wstring& value) {
  IChart* database = in.database();
  ITerrainManager* terrain = database ? database->getTerrainManager() : nullptr;
  // Infinity stands for a missing elevation, since zero and negative heights are real ones.
  const float elevation = terrain ? terrain->getCurrentElevation(false) : std::numeric_limits<float>::infinity();
  auto* record = current(in.flight, ISensorData::ALTITUDE, &FlightData::altitude);
  // The comparison refuses infinity and NaN alike. With 500 m of altitude over ground at 200 m,
  // 300 m are about 984 feet, shown as 980.
  if (std::fabs(elevation) <= std::numeric_limits<float>::max() && record)
    appendRoundedToTensText(known(value), (record->altitude - elevation) * altitudeFactor(in.units));
}

// One row per type: what the caption is and how the value is read. Adding a type needs a row here
// and a name in typeNames at the same position.
struct Segment {
  const wchar_t* caption;
  const wchar_t* portraitCaption;  // null: the caption
  // Called with value already holding "n/A"; a function with nothing to show just returns.
  void (*read)(const Inputs& in, std::wstring& value);
  // The caption ends in the unit's label and "]".
  bool unitInCaption = false;
  // Used only when unitInCaption is set; the default has no effect in the other rows.
  units::Quantity unit = units::DISTANCE;
};

// By type, in the order of OneSegmentPanel::SegmentType.
const Segment segments[OneSegmentPanel::SEGMENT_TYPE_COUNT] = {
    {L"Track", nullptr, readTrack},
    {L"Bearing", nullptr, readBearing},
    {L"ETE", nullptr, readEte},
    {L"ETA", nullptr, readEta},
    {L"Dist", nullptr, readDistance},
    {L"Next", nullptr, readNextWaypoint},
    {L"GS", nullptr, readGroundSpeed},
    {L"Alt MSL", L"MSL", readAltitude},
    {L"UTC", nullptr, readUtc},
    {L"Date", nullptr, readDate},
    {L"Pos", nullptr, readPosition},
    {L"#Sats", nullptr, readSatelliteCount},
    {L"Pin [", nullptr, readPressureInside, true, units::PRESSURE},
    {L"Pout [", nullptr, readPressureOutside, true, units::PRESSURE},
    {L"IAT [", nullptr, readTemperatureInside, true, units::TEMPERATURE},
    {L"OAT [", nullptr, readTemperatureOutside, true, units::TEMPERATURE},
    {L"P.Alt", nullptr, readPressureAltitude},
    {L"Alt AGL", L"AGL", readHeightAboveGround},
};

}  // namespace
}  // namespace segmentValues

bool segmentTypeOf(const std::string& name, OneSegmentPanel::SegmentType& type) {
  // A second name for an existing type, kept out of the table because that has exactly one name
  // per type.
  if (name == "PRESSURE_ALTITUDE_INSIDE") {
    type = OneSegmentPanel::PRESSURE_ALTITUDE;
    return true;
  }
  for (int t = 0; t < OneSegmentPanel::SEGMENT_TYPE_COUNT; ++t) {
    if (name != typeNames[t]) continue;
    type = static_cast<OneSegmentPanel::SegmentType>(t);
    return true;
  }
  // For an unknown name type is left as the caller set it.
  return false;
}

// Only stores its arguments; the pointers are not owned. services and context are used unchecked
// later and must outlive the panel, while flight may be null.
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
  // Drops the texture for every panel at once; one that still draws makes it again in its next
  // frame.
  if (!keepSharedTexture) oneSegment.reset();
}

OneSegmentPanel::Reading OneSegmentPanel::read() const {
  Reading r;
  read(r);
  return r;
}

void OneSegmentPanel::read(Reading& r) const {
  using namespace segmentValues;
  IProcedureManager* procedures = services->procedures;
  IProcedure* procedure = procedures ? procedures->getCurrentProcedure() : nullptr;
  // The guidance pointer belongs to the procedure, so Inputs is built anew for each read and not
  // kept.
  const Inputs in{flight, services->units, procedure, procedure ? &procedure->getGuidance() : nullptr, chart};
  r.caption.clear();
  r.value.assign(notAvailable);
  const int index = type;
  // A type outside the table gets an empty caption and "n/A" instead of reading past the rows.
  if (index < 0 || index >= SEGMENT_TYPE_COUNT) return;
  const Segment& segment = segments[index];
  r.caption.assign(context->portrait && segment.portraitCaption ? segment.portraitCaption : segment.caption);
  // Completes a caption such as "Pin [" with the unit's label and the closing bracket.
  if (segment.unitInCaption) r.caption.append(unitLabel(services->units, segment.unit)).append(L"]");
  segment.read(in, r.value);
}

void OneSegmentPanel::render(core::rect<int> rect) {
  // Must come first, since it fills shown, which the next line looks at.
  draw(rect);
  // An ETA showing "n/A" does not tick, so it asks for no frames of its own.
  const bool time = type == UTC || (type == ETA && shown.value != notAvailable);
  if (time) segmentValues::requestNextSecond(flight, rect);
}

void OneSegmentPanel::draw(const core::rect<int>& rect) {
  Drawer2D* drawer = context->getDrawer();
  video::IVideoDriver* driver = context->getIrrlichtDevice()->getVideoDriver();
  // Made here rather than in the constructor, as it needs the driver and drawer. Without a drawer
  // the tile is left out and the texts are still drawn.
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
    // The line stops a sixth short at each end: for a height of 60 it leaves out 10 pixels at the
    // top and at the bottom.
    if (drawRightBorder) driver->draw2DLine(core::vector2d<int>(b.X, a.Y + h / 6), core::vector2d<int>(b.X, b.Y - h / 6), PANEL_WHITE);
    if (drawBottomBorder) driver->draw2DLine(core::vector2d<int>(a.X + w / 6, b.Y), core::vector2d<int>(b.X - w / 6, b.Y), PANEL_WHITE);
  } else if (!transparent && oneSegment) {
    // The same colour at all four corners gives an even tint.
    const video::SColor tint[4] = {color, color, color, color};
    oneSegment->drawButton(rect, nullptr, tint, false);
  }
  // Ahead of the font check, so render finds current texts in shown even when nothing can be
  // written.
  read(shown);
  FlexibleFont* font = context->getFlexibleFont();
  if (!font) return;
  const double f = modernDark ? 0.075 : 0.0;
  // The caption takes the upper half and the value the lower one. In the dark skin a 200 by 100
  // tile at the origin keeps 15 pixels free at each side, with the caption from 7 to 50 and the
  // value from 50 to 92.
  const core::rect<int> captionBox(static_cast<int>(a.X + f * w), static_cast<int>(a.Y + f * h), static_cast<int>(b.X - f * w),
                                   b.Y - h / 2);
  const core::rect<int> valueBox(static_cast<int>(a.X + f * w), a.Y + h / 2, static_cast<int>(b.X - f * w),
                                 static_cast<int>(b.Y - f * h));
  // The tint's complement, always opaque, so that the caption stands out from the tile.
  const video::SColor inverse(255, 255 - color.getRed(), 255 - color.getGreen(), 255 - color.getBlue());
  const video::SColor captionColour = modernDark ? (transparent ? PANEL_BLACK : PANEL_WHITE) : inverse;
  // The font comes from the context and is used by others, so the scale changed by fitted is put
  // back after the texts.
  const core::vector2df scale = font->getDefaultScale();
  const auto fitted = [font](const std::wstring& text, const core::rect<int>& box) {
    // A tiny rectangle can make a box's size negative; converted to unsigned that would be huge,
    // hence the lower limit of 0.
    const f32 s = font->calculateOptimalScale(
        text.c_str(), core::dimension2du(static_cast<u32>(std::max(box.getWidth(), 0)), static_cast<u32>(std::max(box.getHeight(), 0))));
    font->setDefaultScale(core::vector2df(s, s));
  };
  fitted(shown.caption, captionBox);
  font->draw(shown.caption.c_str(), captionBox, captionColour, true, true, &rect);
  // Scaled separately from the caption, so a long value does not shrink the caption or the
  // reverse.
  fitted(shown.value, valueBox);
  font->draw(shown.value.c_str(), valueBox, transparent ? PANEL_BLACK : PANEL_WHITE, true, false, &rect);
  font->setDefaultScale(scale);
  // Leaves the drawer's colour at white for whatever is drawn next.
  if (drawer) drawer->setColor(PANEL_WHITE);
}

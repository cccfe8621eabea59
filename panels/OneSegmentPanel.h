#ifndef VANTREL_ONESEGMENTPANEL_H
#define VANTREL_ONESEGMENTPANEL_H

#include "IPanel.h"

#include <SColor.h>

#include <functional>

#include <string>

class Context;
struct PanelServices;
class FlightData;
class IChart;

// A small tile with one flight value: a caption in its upper half and the value in its lower half,
// on the shared tile picture in the tile's colour (a plain grey fill with optional border lines in
// Modern Dark, nothing under a transparent one). A value that is not known, or whose sensor value
// is not current, reads "n/A".
class OneSegmentPanel : public IPanel {
 public:
  // The kinds of value; the settings store their names.
  enum SegmentType {
    HEADING = 0,
    BEARING,
    ETE,
    ETA,
    DISTANCE,
    NEXTWPT,
    GROUNDSPEED,
    ALTITUDE,
    UTC,
    DATE,
    POSITION,
    SATCOUNT,
    PRESSURE_INSIDE,
    PRESSURE_OUTSIDE,
    TEMPERATURE_INSIDE,
    TEMPERATURE_OUTSIDE,
    PRESSURE_ALTITUDE,
    ALTITUDE_AGL,
    SEGMENT_TYPE_COUNT
  };

  // chart: the database that names the next waypoint and gives the terrain, null while none is
  // open; keepSharedTexture: for the factory's previews, which leave the shared tile picture alone.
  OneSegmentPanel(Context* context, const PanelServices* services, const FlightData* flight,
                  std::function<IChart*()> chart, irr::video::SColor color, SegmentType type, bool drawRightBorder,
                  bool drawBottomBorder, bool transparent, bool keepSharedTexture);
  ~OneSegmentPanel() override;
  OneSegmentPanel(const OneSegmentPanel&) = delete;
  OneSegmentPanel& operator=(const OneSegmentPanel&) = delete;

  void OnPageChange() override {}
  // A clock or a time of arrival shown asks for the frame that shows its next second; a preview
  // (a page's picture in the bar) does not, so that it keeps no page drawing once a second.
  void render(irr::core::rect<int> rect) override;
  void renderPreview(irr::core::rect<int> rect) override { draw(rect); }
  bool processEvent(irr::SEvent event) override { return true; }
  std::string getName() override { return "OneSegmentPanel"; }

  // The caption and value of this frame.
  struct Reading {
    std::wstring caption;
    std::wstring value;
  };
  Reading read() const;
  // The same into a reading kept between frames, whose strings' room is reused.
  void read(Reading& reading) const;

 private:
  void draw(const irr::core::rect<int>& rect);
  Context* context;
  const PanelServices* services;
  const FlightData* flight;  // null: no values
  std::function<IChart*()> chart;
  irr::video::SColor color;
  SegmentType type;
  bool drawRightBorder;
  bool drawBottomBorder;
  bool transparent;
  bool keepSharedTexture;
  Reading shown;
};

// The type a stored name selects ("PRESSURE_ALTITUDE_INSIDE" the pressure altitude too); false for
// any other text.
bool segmentTypeOf(const std::string& name, OneSegmentPanel::SegmentType& type);

#endif

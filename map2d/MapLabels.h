#ifndef VANTREL_MAPLABELS_H
#define VANTREL_MAPLABELS_H

#include "ChartPosition.h"

#include <SColor.h>
#include <dimension2d.h>
#include <rect.h>

#include <string>
#include <vector>

class Drawer2D;
class FlexibleFont;
class Map2DView;
namespace irr {
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

// The texts that the renderers queue for the chart elements of a pass, drawn upright on top of the
// map at their preferred side of the anchor, each on its background box. Nothing moves them apart
// yet. The queue holds at most CAPACITY labels; later ones are dropped until it is cleared.
class MapLabels {
 public:
  static constexpr size_t CAPACITY = 2000;

  struct Label {
    std::wstring text;
    // Where the label's centre is drawn.
    ChartPosition placedPosition;
    irr::core::dimension2du size;
    irr::video::SColor colour;
    irr::video::SColor backgroundColour;
    bool drawBackground;
    float textScale;
    float borderScale;
  };

  MapLabels(Map2DView& view, irr::video::IVideoDriver* driver, Drawer2D* drawer, irr::video::ITexture* boxTexture);

  // Queues a text: set off from the anchor in direction (degrees clockwise from the top of the map)
  // by half its height and half of anchorHeight (pixels). Without a background colour the box takes
  // the text colour darkened to a quarter.
  void add(FlexibleFont* font, const std::wstring& text, const ChartPosition& anchor, double direction,
           irr::video::SColor colour, double anchorHeight, const irr::video::SColor* backgroundColour, float textScale,
           bool drawBackground, float borderScale);
  void clear() { labels.clear(); }
  // Every label whose box meets the panel, in queue order.
  void draw(FlexibleFont* font, const irr::core::rect<int>& panel);

  const std::vector<Label>& getLabels() const { return labels; }

 private:
  // The label's box on the screen.
  irr::core::rect<int> screenRect(const Label& label) const;

  Map2DView& view;
  irr::video::IVideoDriver* driver;
  Drawer2D* drawer;
  irr::video::ITexture* boxTexture;
  float cornerSize;
  std::vector<Label> labels;
};

#endif

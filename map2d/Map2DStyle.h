#ifndef VANTREL_MAP2DSTYLE_H
#define VANTREL_MAP2DSTYLE_H

#include <SColor.h>

// The colours of the moving map in one chart drawing style.
struct Map2DStyle {
  irr::video::SColor backgroundColor;
  // Water and lowest terrain of the shaded terrain image, and its ambient light pair.
  irr::video::SColor waterColor;
  irr::video::SColor minColor;
  float ambientLight[2];
  // Names of traffic targets, with the font border they are drawn with.
  irr::video::SColor textColor;
  float textBorderSize;
  irr::video::SColor zoomWidgetColor;
  irr::video::SColor zoomWidgetPressedColor;
  irr::video::SColor scaleColor;
  irr::video::SColor dragHandleColor;
  // Map tiles under the chart contents.
  bool useMapTiles;
};

// The colours of a chart drawing style: 0 dark, 1 light, 2 light over map tiles; another value
// gets the dark style's.
const Map2DStyle& map2dStyle(int style);

#endif

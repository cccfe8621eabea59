#ifndef VANTREL_GROUNDGEOMETRYKINDS_H
#define VANTREL_GROUNDGEOMETRYKINDS_H

#include <SColor.h>

struct MapOptionFlags;

// What each kind of ground geometry (types 0 to 20: airport surfaces, highways, railways, water,
// coastlines, borders) is drawn like and when: the map options that show it, the zoom up to which
// it is drawn, its colour, texture and drawing of closed outlines, and its priorities. Types
// outside 0 to 20 are never drawn.
namespace groundGeometryKinds {

constexpr int TYPE_COUNT = 21;

enum TextureKind { WHITE = 0, HELIPAD = 1, RAIL = 2 };
// How a closed outline (geotype 1) is drawn; open lines are always bands.
enum ClosedDrawing { FILL_ONLY, FILL_AND_OUTLINE, CLOSED_BAND };

bool isKnownType(int type);
// At least one of the kind's options is on (type 20 needs none).
bool optionsAllow(int type, const MapOptionFlags& options);
// The largest zoom measure at which the kind is drawn; water lines without width only up close.
double zoomLimit(int type, bool lineWithoutWidth);
// Rivers, coastlines and lakes: drawn only when large enough on the screen and on the ground.
bool isWater(int type);
ClosedDrawing closedDrawing(int type);
TextureKind texture(int type);
// The colour when not selected; terrain is the map's terrain option, style the chart style.
irr::video::SColor colour(int type, bool closed, bool terrain, int style2D);
irr::video::SColor selectionColour(int type);
// How much a kind comes before others of ground geometry; also orders the drawing.
int featurePriority(int type);
// Metres of a band whose width is not given.
double fallbackWidth(int type);
// Borders are drawn with wider least widths.
bool isBorder(int type);
// Outlines of airport surfaces are drawn with a sharper edge.
bool isSharpEdged(int type);

}  // namespace groundGeometryKinds

#endif

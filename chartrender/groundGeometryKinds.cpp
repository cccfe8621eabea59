/*
 * Answers, from the type number alone or with a few flags, when and how a piece of ground geometry
 * is drawn. The functions are independent lookups without changing state, so a new type has to be
 * entered in each of them, and in the priority table, to be drawn consistently. Functions taking
 * style2D use it unchecked as an array index, so it must be a valid chart style.
 */
#include "groundGeometryKinds.h"

#include "IChartElementRenderer.h"
#include "IMap2D.h"

namespace groundGeometryKinds {

namespace {

// Indexed by type; equal numbers, such as the 9 of types 0 and 1, give no order between those
// types.
const int FEATURE_PRIORITY[TYPE_COUNT] = {9, 9, 11, 10, 10, 11, 8, 6, 8, 17, 18, 20, 19, 20, 12, 13, 14, 16, 15, 7, 30};

// Water and highway colours per chart style.
const irr::video::SColor WATER[IChartElementRenderer::STYLE_COUNT] = {0xff00326c, 0xffa1cfe6, 0x40a1cfe6};
const irr::video::SColor HIGHWAY[IChartElementRenderer::STYLE_COUNT] = {0xff593721, 0xffff0000, 0xffff0000};

bool isAirportSurface(int type) { return (type >= 0 && type <= 8) || type == 19; }

}  // namespace

bool isKnownType(int type) { return type >= 0 && type < TYPE_COUNT; }

bool isBorder(int type) { return type >= 14 && type <= 18; }

bool isWater(int type) { return type >= 11 && type <= 13; }

bool isSharpEdged(int type) { return (type >= 0 && type <= 5) || type == 19; }

// Airport surfaces are settled first, so the switch deals only with the rest. Types 15 to 18 need
// just one of two options: type 17 shows with water on and country borders off, or the reverse.
bool optionsAllow(int type, const MapOptionFlags& o) {
  if (isAirportSurface(type)) return o.taxiways;
  switch (type) {
    case 9: return o.highways;
    case 10: return o.railways;
    case 11:
    case 13: return o.water;
    case 12: return o.coastlines;
    case 14: return o.countryborders;
    case 15: return o.highways || o.countryborders;
    case 16: return o.railways || o.countryborders;
    case 17: return o.water || o.countryborders;
    case 18: return o.coastlines || o.countryborders;
    case 20: return true;
    default: return false;
  }
}

double zoomLimit(int type, bool lineWithoutWidth) {
  switch (type) {
    case 9: return 4.21;
    case 10: return 0.44;
    // An area or a line with a width stays visible up to 27, a line without one only up to 0.085.
    case 11: return lineWithoutWidth ? 0.085 : 27;
    case 12: return 12;
    case 13: return 27;
    // Airport surfaces and type 20 share the 0.085.
    default: return isBorder(type) ? 11 : 0.085;
  }
}

ClosedDrawing closedDrawing(int type) {
  if (type == 12 || isBorder(type)) return CLOSED_BAND;
  if ((type >= 0 && type <= 2) || type == 11 || type == 13) return FILL_ONLY;
  return FILL_AND_OUTLINE;
}

TextureKind texture(int type) {
  if (type == 7) return HELIPAD;
  if (type == 10 || isBorder(type)) return RAIL;
  return WHITE;
}

irr::video::SColor colour(int type, bool closed, bool terrain, int style2D) {
  switch (type) {
    case 0:
    case 1: return 0xff323232;
    case 2:
    case 5: return 0xff9b4b4b;
    case 3:
    case 4: return 0xff191919;
    case 6:
    case 8: return 0xffc8c8c8;
    case 7:
    case 10: return 0xffffffff;
    // A highway area keeps its dark brown in every style.
    case 9: return closed ? HIGHWAY[IChartElementRenderer::DARK] : HIGHWAY[style2D];
    case 11:
    case 13: return WATER[style2D];
    case 12: return terrain ? 0xdc000000 : 0xdc808080;
    default: return isBorder(type) ? 0xffff00ff : 0xff000000;
  }
}

// Water gets the same orange with a higher alpha, 210 against 160 of 255.
irr::video::SColor selectionColour(int type) { return isWater(type) ? 0xd2ff8000 : 0xa0ff8000; }

// The check keeps an unknown type from reading outside the table; it gets its own number as
// priority.
int featurePriority(int type) { return isKnownType(type) ? FEATURE_PRIORITY[type] : type; }

double fallbackWidth(int type) {
  if (type == 10) return 1;
  if (type == 9) return 12;
  return 20;
}

}  // namespace groundGeometryKinds

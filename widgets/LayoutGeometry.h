#ifndef VANTREL_LAYOUTGEOMETRY_H
#define VANTREL_LAYOUTGEOMETRY_H

// Where the elements of a layout and its window go: fractions of an area turned into pixels.

#include <rect.h>

#include <string>

// An element's rectangle as fractions of the area's width and height.
struct LayoutFractions {
  float x1 = 0.0f;
  float y1 = 0.0f;
  float x2 = 0.0f;
  float y2 = 0.0f;
};

// The largest pixel coordinate a layout gives the engine, whatever its numbers: far beyond any
// screen, and small enough that the engine's sums of nested positions and sizes stay within int.
constexpr int LAYOUT_PIXEL_LIMIT = 1 << 20;

// Up to four numbers separated by "," or ";" (blanks and tabs ignored); a missing or unreadable
// number is 0, a fifth or later one replaces y2.
LayoutFractions parseLayoutRect(const std::string& text);
// The text names a value that is no finite number ("nan", "inf", "-Infinity", ...), which the
// number reading would take as 0.
bool namesNonFiniteNumber(const std::string& text);

// Each corner scaled by the area's size and moved by its corner. Every rectangle these give lies
// within LAYOUT_PIXEL_LIMIT.
irr::core::rect<irr::s32> stretchToArea(const LayoutFractions& f, const irr::core::rect<irr::s32>& area);
// The element keeps the shape it has in a layout of the given width-to-height ratio, at the
// largest size that fits its cell, centred on the cell.
irr::core::rect<irr::s32> fitToArea(const LayoutFractions& f, const irr::core::rect<irr::s32>& area, double ratio);

// The largest rectangle of the width-to-height ratio centred in the area.
irr::core::rect<irr::s32> calcRatioRect(const irr::core::rect<irr::s32>& area, double ratio);

#endif

/*
 * Looks up the colours of a chart drawing style in a constant table.
 */
#include "Map2DStyle.h"

namespace {

using irr::video::SColor;

// The position in the table is the style number, so the order matters; the two light entries
// differ only in useMapTiles.
const Map2DStyle styles[] = {
    {SColor(0xff518949), SColor(0xff00326c), SColor(0xff000000), {0.5f, 0.5f}, SColor(0xffffffff), 0.0f,
     SColor(0xa0ffffff), SColor(0xc8ffffff), SColor(0xffffffff), SColor(0x80ffffff), false},
    {SColor(0xffe8ffdb), SColor(0xffa1cfe6), SColor(0xffe8ffdb), {0.0f, 0.5f}, SColor(0xff202020), 0.02f,
     SColor(0xff808080), SColor(0xff808080), SColor(0xff000000), SColor(0x40606060), false},
    {SColor(0xffe8ffdb), SColor(0xffa1cfe6), SColor(0xffe8ffdb), {0.0f, 0.5f}, SColor(0xff202020), 0.02f,
     SColor(0xff808080), SColor(0xff808080), SColor(0xff000000), SColor(0x40606060), true},
};

}  // namespace

// Both -1 and 3 give entry 0.
const Map2DStyle& map2dStyle(int style) { return styles[style >= 0 && style <= 2 ? style : 0]; }

#ifndef VANTREL_COLOURCONTRAST_H
#define VANTREL_COLOURCONTRAST_H

#include <SColor.h>

// The relative luminance of an sRGB colour as WCAG 2 defines it (alpha ignored): 0 for black, 1 for
// white.
double relativeLuminance(irr::video::SColor colour);
// WCAG 2's contrast ratio of two colours, from 1 (the same) to 21 (black and white); text reads at
// 4.5 and above.
double contrastRatio(irr::video::SColor a, irr::video::SColor b);
// Black or white, whichever contrasts more with the colour: an outline of it lets text of that
// colour read over anything, at 4.58:1 at least.
irr::video::SColor outlineColourFor(irr::video::SColor colour);

#endif

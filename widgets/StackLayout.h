#ifndef VANTREL_STACKLAYOUT_H
#define VANTREL_STACKLAYOUT_H

#include "roundHalfAway.h"

#include <irrTypes.h>

#include <cstddef>
#include <vector>

// Where the elements of an aggregate container lie along its axis. Each element gets its share
// (its recommended space times the scale) of the main length; the spans are the rounded running
// sums, in pixels from the container's leading edge before scrolling, held within the layout pixel
// limit (LAYOUT_PIXEL_LIMIT).
class StackLayout {
 public:
  struct Range {
    std::size_t first = 0;
    std::size_t end = 0;  // one past the last
  };

  // 1 for a scrollable container; otherwise 1 / the sum of the spaces, or 1 when that sum is not
  // above 0.
  static irr::f32 scaleFor(bool scrollable, irr::f32 spaceSum);

  // Starts an empty layout.
  void begin(irr::f32 scale, irr::s32 mainLength);
  void append(irr::f32 space);

  std::size_t size() const { return ends.size(); }
  irr::s32 getMainLength() const { return mainLength; }
  irr::s32 start(std::size_t index) const;
  irr::s32 end(std::size_t index) const;
  // How much longer the content is than the main length; at least 0.
  irr::s32 overflow() const;
  // The elements whose span, moved by offset, meets the interval [from, to].
  Range window(irr::s32 offset, irr::s32 from, irr::s32 to) const;

 private:
  irr::f32 scale = 1.0f;
  irr::s32 mainLength = 0;
  // The running sum after each element (unrounded).
  std::vector<irr::f32> ends;
};

#endif

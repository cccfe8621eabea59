#ifndef VANTREL_MAP3DLABELS_H
#define VANTREL_MAP3DLABELS_H

#include "ChartPosition.h"

#include <SColor.h>
#include <rect.h>
#include <vector2d.h>

#include <optional>
#include <string>
#include <vector>

// One label of the 3D view queued for the frame.
struct SortedLabel {
  std::wstring text;
  ChartPosition position{0, 0};
  // Metres: where the label stands and down to where its stem reaches.
  double labelHeight = 0;
  double stemBaseHeight = 0;
  // Pixels, negative up.
  int pixelOffset = 0;
  bool drawStem = false;
  irr::video::SColor textColor;
  bool drawBackground = false;
  std::optional<irr::video::SColor> backgroundColor;
  // Metres from the aircraft.
  double distance = 0;
};

// The labels of one frame, farthest first, so nearer labels cover farther ones. Two labels whose
// distances round to the same foot share one place: the later one is drawn. The slots and their
// texts keep their room from frame to frame, so a steady view allocates nothing for its labels.
class Map3DLabels {
 public:
  // Forgets the frame's labels.
  void clear();
  // The next label's slot for the caller to fill: every field as a new label has it, the text empty.
  SortedLabel& add();
  // Puts the labels added since clear() into drawing order.
  void arrange();
  // The order arrange() made.
  const std::vector<const SortedLabel*>& inDrawingOrder() const { return order; }

  // Minus the distance in whole feet, halves away from zero.
  static int keyOf(double distance);
  // Full strength to 90 % of the view range, none from the whole range on.
  static float fade(double distance, double viewRange);
  // The pixels a label is raised by: growing with the distance to an eighth of the screen height at
  // the view range and beyond.
  static int lift(double distance, double viewRange, int screenHeight);
  // The label's colours faded: the text colour's alpha times fade; a background colour given is
  // faded the same, one not given is the faded text colour inverted and faded once more.
  static irr::video::SColor fadedText(irr::video::SColor text, float fade);
  static irr::video::SColor fadedBackground(const std::optional<irr::video::SColor>& background,
                                            irr::video::SColor fadedText, float fade);
  // Whether a label's box, or its stem (when it has one) from the box's lower middle down to the
  // stem's base, meets one of the areas (screen pixels): the flight display's tapes, read-outs and
  // texts, which a label never hides.
  static bool meetsAny(const irr::core::rect<int>& box, const irr::core::vector2di* stemBase,
                       const std::vector<irr::core::rect<int>>& areas);

 private:
  std::vector<SortedLabel> slots;
  size_t used = 0;
  std::vector<const SortedLabel*> order;
};

#endif

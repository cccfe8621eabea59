#ifndef VANTREL_LONGTAPMENUITEM_H
#define VANTREL_LONGTAPMENUITEM_H

#include "ChartPosition.h"

namespace irr {
namespace gui {
class IGUIButton;
}
}  // namespace irr

// One row of the long-tap menu: the tapped position or a chart element, with the row's buttons
// (null where the row has none).
struct LongTapMenuItem {
  explicit LongTapMenuItem(const ChartPosition& position) : position(position), isPosition(1) {}
  explicit LongTapMenuItem(int index) : index(index), isPosition(0) {}

  irr::gui::IGUIButton* infoButton = nullptr;
  // Direct-to for the position, the procedure choice for an element.
  irr::gui::IGUIButton* directButton = nullptr;
  irr::gui::IGUIButton* insertButton = nullptr;
  ChartPosition position{0, 0};
  int index = -1;
  int isPosition;
};

#endif

#ifndef VANTREL_ISEARCHBOXHANDLER_H
#define VANTREL_ISEARCHBOXHANDLER_H

#include <IEventReceiver.h>

class IChartElement;
namespace irr {
namespace gui {
class IGUIButton;
class IGUIEditBox;
class IGUIListBox;
}  // namespace gui
}  // namespace irr

// The destination search as the details page uses it: bound to an edit box, a result list and the
// buttons of the recent and the nearest elements. The panel manager owns it.
class ISearchBoxHandler {
 public:
  // The element index of nothing chosen.
  static constexpr int NO_ELEMENT = -9999999;

  virtual ~ISearchBoxHandler() = default;
  // Starts a search in the given elements (null ones are not used), from the element shown now
  // (null and NO_ELEMENT when there is none).
  virtual void init(IChartElement* element, int index, irr::gui::IGUIEditBox* editBox, irr::gui::IGUIListBox* results,
                    irr::gui::IGUIButton* recent, irr::gui::IGUIButton* nearest) = 0;
  // Typing, the two list buttons and the result list.
  virtual void processEvent(const irr::SEvent& event) = 0;
  // The element index of the selected result; NO_ELEMENT while the list holds no results.
  virtual int getSelectedChartElement() = 0;
  // Ends the search and keeps the chosen element in the recent list.
  virtual void finish() = 0;
};

#endif

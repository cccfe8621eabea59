#ifndef VANTREL_BEAUTIFULLISTBOX_H
#define VANTREL_BEAUTIFULLISTBOX_H

#include <IGUIListBox.h>

#include <vector>

class AggregateGUIElement;
class BeautifulGUIText;
class ScrollBar;

namespace irr {
namespace gui {
class IGUIScrollBar;
}
}  // namespace irr

// A touch-friendly list of texts that acts as the engine's list box: dialog code written for the
// engine's list box works with it unchanged, and selection changes reach the parent as
// EGET_LISTBOX_CHANGED with the list box as caller. Inside, a row holds a scrollable column of
// finger-high rows (a spacer and a mesh text each) and a vertical scroll bar 1.1 % of the screen
// wide, which gives up its space while the rows fit.
//
// The parent holds the list box's only reference; the creator keeps a plain pointer. Icons,
// override colours, sprite banks and automatic scrolling are not supported.
class BeautifulListBox : public irr::gui::IGUIListBox {
 public:
  // The ids select the skin extensions that draw the parts (the system passes 2, 4, 10, 5, 0).
  // keepEmptySelection: whether tapping the selected row may leave no row selected.
  BeautifulListBox(irr::gui::IGUIEnvironment* environment, irr::s32 outerId, irr::s32 listId, irr::s32 scrollBarId,
                   irr::s32 rowId, irr::s32 textId, irr::gui::IGUIElement* parent,
                   const irr::core::rect<irr::s32>& rectangle, irr::s32 id, bool keepEmptySelection);
  ~BeautifulListBox() override;

  irr::u32 getItemCount() const override;
  // The empty text for an index out of range.
  const wchar_t* getListItem(irr::u32 index) const override;
  irr::u32 addItem(const wchar_t* text) override;
  irr::u32 addItem(const wchar_t* text, irr::s32 icon) override;
  // An index out of range changes nothing.
  void removeItem(irr::u32 index) override;
  irr::s32 getItemAt(irr::s32 x, irr::s32 y) const override;
  irr::s32 getIcon(irr::u32 index) const override;
  void setSpriteBank(irr::gui::IGUISpriteBank* bank) override;
  void clear() override;
  irr::s32 getSelected() const override;
  // Selects without telling the parent; an index out of range only deselects (and is stored).
  void setSelected(irr::s32 index) override;
  void setSelected(const wchar_t* item) override;
  void setAutoScrollEnabled(bool scroll) override;
  bool isAutoScrollEnabled() const override;
  void setItemOverrideColor(irr::u32 index, irr::video::SColor color) override;
  void setItemOverrideColor(irr::u32 index, irr::gui::EGUI_LISTBOX_COLOR colorType,
                            irr::video::SColor color) override;
  void clearItemOverrideColor(irr::u32 index) override;
  void clearItemOverrideColor(irr::u32 index, irr::gui::EGUI_LISTBOX_COLOR colorType) override;
  bool hasItemOverrideColor(irr::u32 index, irr::gui::EGUI_LISTBOX_COLOR colorType) const override;
  irr::video::SColor getItemOverrideColor(irr::u32 index, irr::gui::EGUI_LISTBOX_COLOR colorType) const override;
  irr::video::SColor getItemDefaultColor(irr::gui::EGUI_LISTBOX_COLOR colorType) const override;
  void setItem(irr::u32 index, const wchar_t* text, irr::s32 icon) override;
  // Appends, whatever the index.
  irr::s32 insertItem(irr::u32 index, const wchar_t* text, irr::s32 icon) override;
  void swapItems(irr::u32 index1, irr::u32 index2) override;
  // For rows added from now on; rows keep their share of the list box's height.
  void setItemHeight(irr::s32 height) override;
  void setDrawBackground(bool draw) override;
  irr::gui::IGUIScrollBar* getVerticalScrollBar() const { return nullptr; }
  void setTextCentered(bool centered);

  // The parts, for their looks and for tests.
  AggregateGUIElement* getOuterContainer() const { return outer; }
  AggregateGUIElement* getListContainer() const { return list; }
  ScrollBar* getScrollBar() const { return scrollBar; }
  BeautifulGUIText* getItemText(irr::u32 index) const;
  irr::f32 getScrollBarShare() const { return barShare; }
  irr::f32 getRowHeight() const { return rowHeight; }

  bool OnEvent(const irr::SEvent& event) override;
  // Shares the width anew between the rows and the scroll bar.
  void updateAbsolutePosition() override;

 private:
  bool isRow(irr::s32 index) const;
  irr::f32 shareFor(irr::s32 width) const;
  void scrollToStart();

  AggregateGUIElement* outer;
  AggregateGUIElement* list;
  ScrollBar* scrollBar;
  std::vector<BeautifulGUIText*> items;
  irr::s32 selected = -1;
  irr::f32 rowHeight;
  irr::f32 barShare;
  bool textCentered = false;
  irr::s32 rowId;
  irr::s32 textId;
  bool keepEmptySelection;
};

#endif

/*
 * Presents the engine's list box interface on top of nested layout containers. The outer container
 * holds the list and the scroll bar side by side; each item is a row in the list, and items keeps
 * a plain pointer to the row's text at the same index. Adding, removing and clearing must
 * therefore change list and items together. A tap changes the list's selection first, and OnEvent
 * then copies it to selected and tells the parent, while setSelected works in the other direction.
 * updateAbsolutePosition divides the width again whenever the box changes or gains a row.
 */
#include "BeautifulListBox.h"

#include "AggregateGUIElement.h"
#include "BeautifulGUIText.h"
#include "EmptyGUIElement.h"
#include "ScreenSizes.h"
#include "ScrollBar.h"

#include <IGUIEnvironment.h>
#include <IGUISkin.h>
#include <IVideoDriver.h>

#include <algorithm>
#include <cmath>
#include <cwchar>

using namespace irr;

namespace {

constexpr f32 minimumBarShare = 0.011f;
const core::rect<s32> noRectangle(0, 0, 0, 0);

core::dimension2du screenSize(gui::IGUIEnvironment* environment) {
  return environment->getVideoDriver()->getScreenSize();
}

}  // namespace

BeautifulListBox::BeautifulListBox(gui::IGUIEnvironment* environment, s32 outerId, s32 listId, s32 scrollBarId,
                                   s32 rowElementId, s32 textElementId, gui::IGUIElement* parent,
                                   const core::rect<s32>& rectangle, s32 id, bool keepEmpty)
    : gui::IGUIListBox(environment, parent ? parent : environment->getRootGUIElement(), id, rectangle),
      rowId(rowElementId),
      textId(textElementId),
      keepEmptySelection(keepEmpty) {
  outer = new AggregateGUIElement(environment, 1.0f, 1.0f, 1.0f, 1.0f, false, true, false, {}, {}, false, outerId,
                                  nullptr, this, core::rect<s32>(0, 0, rectangle.getWidth(), rectangle.getHeight()));
  // Must be known before the two parts are made: list and scroll bar take shares that add up to 1.
  barShare = shareFor(rectangle.getWidth());
  list = new AggregateGUIElement(environment, 1.0f - barShare, 1.0f, 1.0f, 1.0f, false, false, true, {}, {}, false,
                                 listId, nullptr, nullptr, noRectangle);
  outer->addSubElement(list);
  scrollBar = new ScrollBar(environment, barShare, false, scrollBarId, nullptr, nullptr, noRectangle, true);
  outer->addSubElement(scrollBar);
  scrollBar->linkToScrollable(list);

  const s32 height = rectangle.getHeight();
  const core::dimension2du screen = screenSize(environment);
  // A row is 5 % of the screen's geometric mean size, whole pixels.
  const double fingerHeight = std::floor(ScreenSizes::unitOf(screen.Width, screen.Height) * 0.05);
  // Row heights are shares of the box, not pixels: 50 pixels in a box 400 high give 0.125. A box
  // without height gets 0.1 in place of a division by zero.
  rowHeight = height > 0 ? static_cast<f32>(fingerHeight / height) : 0.1f;
  // The parent holds the only reference from now on.
  drop();
}

BeautifulListBox::~BeautifulListBox() = default;

// Turns a fixed part of the screen's width into a share of the box's width. On a screen 1000
// pixels wide the bar takes 11 pixels, which is 0.022 of a box 500 wide. A box wider than the
// screen would get less than the minimum, so the result is held there.
f32 BeautifulListBox::shareFor(s32 width) const {
  if (width <= 0) return minimumBarShare;
  const double share = screenSize(Environment).Width * static_cast<double>(minimumBarShare) / width;
  return std::max(minimumBarShare, static_cast<f32>(share));
}

bool BeautifulListBox::isRow(s32 index) const { return index >= 0 && static_cast<std::size_t>(index) < items.size(); }

BeautifulGUIText* BeautifulListBox::getItemText(u32 index) const { return index < items.size() ? items[index] : nullptr; }

u32 BeautifulListBox::getItemCount() const { return static_cast<u32>(items.size()); }

const wchar_t* BeautifulListBox::getListItem(u32 index) const {
  return index < items.size() ? items[index]->getText() : L"";
}

u32 BeautifulListBox::addItem(const wchar_t* text) {
  // The spacer must stay the row's first part, because updateAbsolutePosition finds it at index 0.
  // It is as wide as the scroll bar's share.
  auto* spacer = new EmptyGUIElement(Environment, barShare, 1.0f, barShare, 1.0f, false, false, -1, nullptr, nullptr,
                                     noRectangle);
  gui::IGUISkin* skin = Environment->getSkin();
  const video::SColor color = skin ? skin->getColor(gui::EGDC_BUTTON_TEXT) : video::SColor(0xffffffff);
  // With the colour passed explicitly, the label does not join the texts that follow the standard
  // colour; it keeps what the skin gave when the row was added.
  auto* label = new BeautifulGUIText(text, color, 0.0f, nullptr, textCentered, true, Environment, 1.0f, textId, 1.0f,
                                     nullptr, nullptr, noRectangle);
  auto* row = new AggregateGUIElement(Environment, rowHeight, 1.0f, rowHeight, 1.0f, false, true, false,
                                      {spacer, label}, {}, true, rowId, nullptr, nullptr, noRectangle);
  list->addSubElement(row);
  items.push_back(label);
  updateAbsolutePosition();
  return static_cast<u32>(items.size() - 1);
}

u32 BeautifulListBox::addItem(const wchar_t* text, s32) { return addItem(text); }

void BeautifulListBox::scrollToStart() { scrollBar->setPos(0.0f, true); }

// Later rows move up by one, so the selection is read back from the list: with row 3 selected,
// removing row 1 leaves 2.
void BeautifulListBox::removeItem(u32 index) {
  if (index >= items.size()) return;
  scrollToStart();
  list->removeSubElement(index);
  items.erase(items.begin() + index);
  selected = list->getSingleSelected(nullptr);
}

s32 BeautifulListBox::getItemAt(s32, s32) const { return -1; }

s32 BeautifulListBox::getIcon(u32) const { return 0; }

void BeautifulListBox::setSpriteBank(gui::IGUISpriteBank*) {}

void BeautifulListBox::clear() {
  scrollToStart();
  list->clear();
  // These pointers refer to texts inside the rows just cleared, so they must not outlive them.
  items.clear();
  selected = -1;
}

s32 BeautifulListBox::getSelected() const { return selected; }

void BeautifulListBox::setSelected(s32 index) {
  if (index == selected) return;
  // The stored index may lie outside the rows, since any value is accepted below; both the old and
  // the new one are checked before a row is touched.
  if (isRow(selected)) list->getSubElement(static_cast<u32>(selected))->setActive(false, false);
  if (isRow(index)) list->getSubElement(static_cast<u32>(index))->setActive(true, false);
  selected = index;
}

// Selects the first row whose text matches exactly, including case. Null or a text not found
// leaves the selection as it is.
void BeautifulListBox::setSelected(const wchar_t* item) {
  if (!item) return;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (std::wcscmp(items[i]->getText(), item) == 0) {
      setSelected(static_cast<s32>(i));
      return;
    }
  }
}

void BeautifulListBox::setAutoScrollEnabled(bool) {}

bool BeautifulListBox::isAutoScrollEnabled() const { return false; }

void BeautifulListBox::setItemOverrideColor(u32, video::SColor) {}

void BeautifulListBox::setItemOverrideColor(u32, gui::EGUI_LISTBOX_COLOR, video::SColor) {}

void BeautifulListBox::clearItemOverrideColor(u32) {}

void BeautifulListBox::clearItemOverrideColor(u32, gui::EGUI_LISTBOX_COLOR) {}

bool BeautifulListBox::hasItemOverrideColor(u32, gui::EGUI_LISTBOX_COLOR) const { return false; }

video::SColor BeautifulListBox::getItemOverrideColor(u32, gui::EGUI_LISTBOX_COLOR) const {
  return video::SColor(0xffffffff);
}

video::SColor BeautifulListBox::getItemDefaultColor(gui::EGUI_LISTBOX_COLOR) const { return video::SColor(0xffffffff); }

void BeautifulListBox::setItem(u32 index, const wchar_t* text, s32) {
  if (index < items.size()) items[index]->setText(text);
}

s32 BeautifulListBox::insertItem(u32, const wchar_t* text, s32 icon) { return static_cast<s32>(addItem(text, icon)); }

void BeautifulListBox::swapItems(u32, u32) {}

// Converts pixels into a share of the box's present height: 40 in a box 400 high gives 0.1, which
// is also the fallback for a box without height.
void BeautifulListBox::setItemHeight(s32 height) {
  const s32 boxHeight = AbsoluteRect.getHeight();
  rowHeight = boxHeight > 0 ? static_cast<f32>(static_cast<double>(height) / boxHeight) : 0.1f;
}

void BeautifulListBox::setDrawBackground(bool) {}

void BeautifulListBox::setTextCentered(bool centered) {
  // Each setCenter lays its text out again, so an unchanged setting returns early. Rows added
  // later take textCentered in addItem.
  if (centered == textCentered) return;
  textCentered = centered;
  for (BeautifulGUIText* text : items) text->setCenter(centered, true);
}

bool BeautifulListBox::OnEvent(const SEvent& event) {
  // Pointer and key events of the parts stop here; only the rows' selection goes on.
  if (event.EventType != EET_GUI_EVENT || event.GUIEvent.Caller != list ||
      event.GUIEvent.EventType != gui::EGET_LISTBOX_CHANGED) {
    return false;
  }
  const s32 first = list->getSingleSelected(nullptr);
  if (first >= 0) {
    selected = first;
    // The event is const, so a copy carries the list box as caller; the parent then sees the box
    // it knows and not the inner list.
    SEvent changed = event;
    changed.GUIEvent.Caller = this;
    return Parent ? Parent->OnEvent(changed) : false;
  }
  if (keepEmptySelection) {
    selected = -1;
    return false;
  }
  // The selected row was tapped off: it comes back without a word to the parent.
  const s32 previous = selected;
  // Without this reset setSelected would see the same index and return at once, leaving the row
  // inactive. If row 2 was tapped off, selected goes from 2 to -1 and back to 2.
  selected = -1;
  setSelected(previous);
  return false;
}

void BeautifulListBox::updateAbsolutePosition() {
  // The own rectangle first: a new size reaches it only here.
  recalculateAbsolutePosition(false);
  const s32 width = AbsoluteRect.getWidth();
  outer->setRelativePosition(core::rect<s32>(0, 0, width, AbsoluteRect.getHeight()));
  // The shares are set before the children are updated at the end, so that this pass lays them out
  // with the new division.
  const f32 share = shareFor(width);
  list->setRecommendedSpace(1.0f - share);
  scrollBar->setRecommendedSpace(share);
  // Rows are made with the current share, so only a changed share needs them all.
  if (share != barShare) {
    for (u32 i = 0; i < list->getSubElementCount(); ++i) {
      // The cast relies on addItem, which puts only AggregateGUIElement rows into the list.
      auto* row = static_cast<AggregateGUIElement*>(list->getSubElement(i));
      if (IAggregatableGUIElement* spacer = row->getSubElement(0)) spacer->setRecommendedSpace(share);
    }
  }
  // Stored only after the comparison above; addItem gives this share to the spacers of new rows.
  barShare = share;
  for (gui::IGUIElement* child : Children) child->updateAbsolutePosition();
}

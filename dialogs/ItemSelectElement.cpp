// GCC 12 warns about std::function members inside the regex compiler it inlines here (a false
// positive of the compiler's own headers under the sanitizer flags).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "ItemSelectElement.h"

#include "AggregateGUIElement.h"
#include "BeautifulGUIButton.h"
#include "BeautifulGUIImage.h"
#include "BeautifulGUIText.h"
#include "CMBox.h"
#include "ConstantLanguagePhrases.h"
#include "EditBoxDialog.h"
#include "EmptyGUIElement.h"
#include "IItemSelectIconSource.h"
#include "ItemSelectEditBoxCallback.h"
#include "ScreenSizes.h"
#include "guiUtilities.h"
#include "stringUtils.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IGUISkin.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>

using namespace irr;

namespace {

// Doubles as the table used when no language is given and as the fallback for keys a given
// language lacks.
const ConstantLanguagePhrases itemSelectPhrases({
    {L"ItemSelectElement::NAME", L"Name:"},
    {L"ItemSelectElement::PLACES", L"Places:"},
    {L"ItemSelectElement::CANCEL", L"Cancel"},
    {L"ItemSelectElement::OPEN", L"Open"},
    {L"ItemSelectElement::SAVE", L"Save"},
    {L"ItemSelectElement::MKDIR_ERROR", L"Error while creating new directory."},
    {L"ItemSelectElement::MKDIR_DESC", L"Please enter the name of the new directory:"},
    {L"ItemSelectElement::OK", L"OK"},
    {L"ItemSelectElement::EMPTY_FILENAME", L"Error: No filename specified."},
    {L"ItemSelectElement::ASK_OVERWRITE", L"Do you want to overwrite the existing file?"},
    {L"ItemSelectElement::YES", L"Yes"},
    {L"ItemSelectElement::NO", L"No"},
    {L"ItemSelectElement::NO_SELECTION", L"Error: No file selected."},
    {L"ItemSelectElement::UNSUCCESSFUL_CD", L"Error: Unable to change directory.\nPlease check your permissions."},
});

// Stands in for a position where an aggregate places the element later by its share of the space.
const core::rect<s32> itemSelectNoRect(0, 0, 0, 0);
const video::SColor white(255, 255, 255, 255);

core::dimension2du screenSize(IrrlichtDevice* device) { return device->getVideoDriver()->getScreenSize(); }

core::rect<s32> itemSelectScreenRect(IrrlichtDevice* device) {
  const core::dimension2du size = screenSize(device);
  return core::rect<s32>(0, 0, static_cast<s32>(size.Width), static_cast<s32>(size.Height));
}

ScreenSizes touchSizes(IrrlichtDevice* device) {
  const core::dimension2du size = screenSize(device);
  return ScreenSizes::of(size.Width, size.Height);
}

EmptyGUIElement* spacer(gui::IGUIEnvironment* environment, f32 space) {
  return new EmptyGUIElement(environment, space, 1.0f, space, 1.0f, false, false, -1, nullptr, nullptr, itemSelectNoRect);
}

BeautifulGUIText* text(gui::IGUIEnvironment* environment, const std::wstring& content, f32 space,
                       bool centerHorizontally) {
  return new BeautifulGUIText(content.c_str(), 0.0f, nullptr, centerHorizontally, true, environment, space, -1, 1.0f,
                              nullptr, nullptr, itemSelectNoRect);
}

// Called in two ways: with a parent and a real rectangle for an area placed directly, or with a
// null parent and the empty rectangle for a row that addSubElement places afterwards.
AggregateGUIElement* row(gui::IGUIEnvironment* environment, f32 space, bool horizontal, bool scrollable,
                         bool activable, s32 id, gui::IGUIElement* parent, const core::rect<s32>& rect) {
  return new AggregateGUIElement(environment, space, 1.0f, space, 1.0f, false, horizontal, scrollable, {}, {},
                                 activable, id, nullptr, parent, rect);
}

// The parts of a path between "/" and "\"; a leading separator gives the part "/".
std::vector<std::string> pathParts(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  bool first = true;
  const auto flush = [&] {
    // An empty part stands for the root at the very start only. Later ones come from doubled or
    // trailing separators and are dropped: "//home/music/" gives "/", "home" and "music".
    if (first && part.empty()) {
      parts.push_back("/");
    } else if (!part.empty()) {
      parts.push_back(part);
    }
    first = false;
    part.clear();
  };
  for (const char c : path) {
    if (c == '/' || c == '\\') {
      flush();
    } else {
      part += c;
    }
  }
  if (!part.empty()) flush();
  return parts;
}

}  // namespace

// The pattern is later applied with regex_match, so it has to cover the whole name: ".*\.txt"
// accepts "a.txt", "\.txt" does not. A malformed pattern throws std::regex_error.
ItemSelectElement::Filter ItemSelectElement::makeFilter(const std::string& pattern) {
  return Filter(pattern, std::regex::ECMAScript);
}

// The chooser in a centred window of its own: a name row when saving, the places in the left
// quarter, the path bar and the list to the right, the buttons at the bottom. rowSize must be set
// before these areas are built, as they measure with it. navigationRect and fileRect are members
// because cd and sortBy rebuild the bar and the list in the same rectangles.
ItemSelectElement::ItemSelectElement(IrrlichtDevice* engineDevice, Drawer2D* drawer2D, const std::string& startFile,
                                     IItemOrganizer* itemOrganizer, IItemSelectCallback* itemCallback, s32 firstId,
                                     s32 secondId, s32 thirdId, s32 newFolderId, bool saving,
                                     IItemSelectIconSource* iconSource,
                                     std::initializer_list<IAggregatableGUIElement*> extras, f32 widthFraction,
                                     f32 heightFraction, const ILanguagePhrases* givenPhrases, bool modal,
                                     const Filter& itemFilter)
    : gui::IGUIElement(gui::EGUIET_ELEMENT, engineDevice->getGUIEnvironment(),
                       engineDevice->getGUIEnvironment()->getRootGUIElement(), -1,
                       modal ? itemSelectScreenRect(engineDevice) : itemSelectNoRect),
      device(engineDevice),
      drawer(drawer2D),
      organizer(itemOrganizer),
      callback(itemCallback),
      icons(iconSource),
      saveMode(saving),
      newFolderButtonId(newFolderId),
      listId(firstId),
      rowId(secondId),
      headerId(thirdId),
      filter(itemFilter) {
  // The parent took its own reference during construction, so from here on the GUI tree holds the
  // only one.
  drop();
  setUp(givenPhrases);
  const core::dimension2du screen = screenSize(device);
  const s32 sw = static_cast<s32>(screen.Width);
  const s32 sh = static_cast<s32>(screen.Height);
  const s32 maxW = static_cast<s32>(static_cast<f32>(sw) * widthFraction);
  const s32 maxH = static_cast<s32>(static_cast<f32>(sh) * heightFraction);
  s32 w = maxW;
  s32 h = maxH;
  // Shrinks one side so that the window is about 1.6 times as wide as high and stays within both
  // limits. With limits 1536 and 864, 1536 is at least 1382.4, so the width becomes 2 * 691 =
  // 1382; with 800 and 900, the height becomes 2 * 250 = 500. Doubling a whole half makes the
  // changed side even, so its halves around the screen centre add up again.
  if (static_cast<f32>(maxW) >= 1.6f * static_cast<f32>(maxH)) {
    w = 2 * static_cast<s32>(0.8f * static_cast<f32>(maxH));
  } else {
    h = 2 * static_cast<s32>(static_cast<f32>(maxW) / 3.2f);
  }
  // Taken before the start folder is entered, so that finish can put the organizer back where the
  // application had it. If the start folder cannot be entered, the chooser opens in this one.
  startPath = organizer->pwd();
  const std::string startFolder = stripFile(startFile);
  if (!startFolder.empty()) organizer->cd(startFolder);
  editCallback = std::make_unique<ItemSelectEditBoxCallback>(this);

  window =
      addFramelessWindow(Environment, core::rect<s32>(sw / 2 - w / 2, sh / 2 - h / 2, sw / 2 + w / 2, sh / 2 + h / 2),
                         WindowDragging::FIXED, modal, this);
  window->setNotClipped(true);
  bringToFrontRecursive(window);
  container = window;

  const ScreenSizes touch = touchSizes(device);
  const s32 m = static_cast<s32>(0.025 * touch.unit);
  gui::IGUIFont* font = Environment->getSkin()->getFont(gui::EGDF_DEFAULT);
  const std::wstring nameLabel = phrase(L"ItemSelectElement::NAME");
  // High enough for a touch target and for one line of the default font, whichever is larger.
  rowSize = std::max(touch.buttonHeight,
                     font ? static_cast<s32>(font->getDimension(nameLabel.c_str()).Height) : 0);
  const s32 r = rowSize;
  s32 o = 0;
  if (saveMode) {
    const s32 tw = textWidth(nameLabel);
    BeautifulGUIText* label = text(Environment, nameLabel, 1.0f, true);
    window->addChild(label);
    label->setRelativePosition(core::rect<s32>(m, m, m + tw, m + r));
    nameBox = Environment->addEditBox(convertUtf8ToWString(stripDir(startFile)).c_str(),
                                      core::rect<s32>(2 * m + tw, m, w - m, m + r), true, window, -3);
    Environment->setFocus(nameBox);
    // Puts the cursor behind the suggested name, so typing appends to it.
    sendKeyStroke(nameBox, KEY_END);
    // The offset moves the places, the path bar and the list below the name row; when opening it
    // stays 0.
    o = r + m;
  } else {
    Environment->setFocus(window);
  }
  createPlacesGUI(core::rect<s32>(m, m / 2 + o, w / 4 - m, h - 3 * m / 2 - r), m / 2, window);
  navigationRect = core::rect<s32>(w / 4, m / 2 + o, w - m, m + r + o);
  createNavigationBar(saveMode);
  // Begins half a margin below the path bar and ends half a margin above the button bar, whose top
  // is at h - m - r.
  fileRect = core::rect<s32>(w / 4, 3 * m / 2 + r + o, w - m, h - 3 * m / 2 - r);
  createFileList();
  createButtonBar(w, h, m, extras);
}

// The chooser embedded in a given rectangle. It builds no window, name box or confirm and cancel
// buttons, so the application follows it through the selection reports. The areas are stacked:
// with a height of 1000 and the fractions 0.25 and 0.1, the places end at 250, the path bar at
// 350, and the list takes the rest.
ItemSelectElement::ItemSelectElement(IrrlichtDevice* engineDevice, Drawer2D* drawer2D, IItemOrganizer* itemOrganizer,
                                     IItemSelectCallback* itemCallback, s32 firstId, s32 secondId, s32 thirdId,
                                     IItemSelectIconSource* iconSource, const core::rect<s32>& rectangle,
                                     f32 placesFraction, f32 navigationFraction, const ILanguagePhrases* givenPhrases,
                                     gui::IGUIElement* parent, const Filter& itemFilter)
    : gui::IGUIElement(gui::EGUIET_ELEMENT, engineDevice->getGUIEnvironment(),
                       parent ? parent : engineDevice->getGUIEnvironment()->getRootGUIElement(), -1, rectangle),
      device(engineDevice),
      drawer(drawer2D),
      organizer(itemOrganizer),
      callback(itemCallback),
      icons(iconSource),
      listId(firstId),
      rowId(secondId),
      headerId(thirdId),
      filter(itemFilter) {
  drop();
  setUp(givenPhrases);
  container = this;
  const ScreenSizes touch = touchSizes(device);
  rowSize = touch.buttonHeight;
  const s32 w = rectangle.getWidth();
  const s32 h = rectangle.getHeight();
  const s32 p = static_cast<s32>(static_cast<f32>(h) * placesFraction);
  createPlacesGUI(core::rect<s32>(0, 0, w, p), static_cast<s32>(0.015 * touch.unit) / 2, this);
  navigationRect = core::rect<s32>(0, p, w, static_cast<s32>(static_cast<f32>(p) + static_cast<f32>(h) * navigationFraction));
  createNavigationBar(false);
  fileRect = core::rect<s32>(0, navigationRect.LowerRightCorner.Y, w, h);
  createFileList();
  startPath = organizer->pwd();
}

// An open new-folder dialog belongs to the GUI root and would outlive the chooser, yet it reports
// through editCallback, which is destroyed with the chooser. So it is taken off the screen here,
// and the reference held since its creation is released.
ItemSelectElement::~ItemSelectElement() {
  if (newFolderDialog) {
    newFolderDialog->remove();
    newFolderDialog->drop();
  }
}

void ItemSelectElement::setUp(const ILanguagePhrases* givenPhrases) {
  phrases = givenPhrases ? givenPhrases : &itemSelectPhrases;
  // The organizer gets the chooser's table even when that is the built-in one, which has no field
  // or place keys; the organizer's own texts fill in for those.
  organizer->setLanguage(phrases);
}

// Transfers ownership only: reports still go to the callback given to the constructor, which now
// lives as long as the chooser.
void ItemSelectElement::adoptCallback(IItemSelectCallback* owned) { ownedCallback.reset(owned); }

const std::wstring& ItemSelectElement::phrase(const wchar_t* key) const {
  return phrases->getPhrase(key, &itemSelectPhrases);
}

s32 ItemSelectElement::textWidth(const std::wstring& content) const {
  gui::IGUIFont* font = Environment->getSkin()->getFont(gui::EGDF_DEFAULT);
  return font ? static_cast<s32>(font->getDimension(content.c_str()).Width) : 0;
}

// g is the gap above and below the title; the list starts below it at the title's height plus
// three gaps.
void ItemSelectElement::createPlacesGUI(const core::rect<s32>& area, s32 g, gui::IGUIElement* parent) {
  const s32 x1 = area.UpperLeftCorner.X, y1 = area.UpperLeftCorner.Y;
  const s32 x2 = area.LowerRightCorner.X, y2 = area.LowerRightCorner.Y;
  const std::wstring title = phrase(L"ItemSelectElement::PLACES");
  gui::IGUIFont* font = Environment->getSkin()->getFont(gui::EGDF_DEFAULT);
  const s32 t = font ? static_cast<s32>(font->getDimension(title.c_str()).Height) : 0;
  BeautifulGUIText* label = text(Environment, title, 1.0f, false);
  parent->addChild(label);
  label->setRelativePosition(core::rect<s32>(x1 + static_cast<s32>(0.05 * (x2 - x1)), y1 + g, x2, y1 + t + 2 * g));
  placesList = row(Environment, 1.0f, false, true, false, listId, parent, core::rect<s32>(x1, y1 + t + 3 * g, x2, y2));
  // A row is one and a half times rowSize, expressed as a share of the area's height: 40 in an
  // area of 400 gives 0.15. The lower bound of 1 avoids a division by zero.
  const f32 space = 1.5f * static_cast<f32>(rowSize) / static_cast<f32>(std::max(1, y2 - y1));
  // The rows keep the organizer's order, because onGUIEvent uses the number of the selected row
  // directly as an index into getPlaces.
  for (const IItemOrganizer::Place& place : organizer->getPlaces()) {
    AggregateGUIElement* placeRow = row(Environment, space, true, false, true, rowId, nullptr, itemSelectNoRect);
    placeRow->addSubElement(spacer(Environment, 0.05f));
    placeRow->addSubElement(text(Environment, place.label, 0.9f, false));
    placesList->addSubElement(placeRow);
  }
}

// Builds one button per part of the current path and records in pathMap which folder it leads to.
// pathMap must hold no entries of an earlier bar, which cd sees to.
void ItemSelectElement::createNavigationBar(bool withNewFolderButton) {
  const s32 x1 = navigationRect.UpperLeftCorner.X, y1 = navigationRect.UpperLeftCorner.Y;
  const s32 x2 = navigationRect.LowerRightCorner.X, y2 = navigationRect.LowerRightCorner.Y;
  // The new-folder button is a square at the right end, and half its side is left free before it:
  // with a bar 40 high, the path ends 60 before x2 and the button takes the last 40.
  const s32 barRight = withNewFolderButton ? x2 - 3 * (y2 - y1) / 2 : x2;
  navigationBar = row(Environment, 1.0f, true, true, false, listId, container, core::rect<s32>(x1, y1, barRight, y2));
  if (withNewFolderButton) {
    auto* image = new BeautifulGUIImage(drawer, icons->getMkdirIcon(), Environment, 1.0f, true, -1, white, nullptr,
                                        nullptr, itemSelectNoRect);
    newFolderButton = new BeautifulGUIButton(Environment, 1.0f, 1.0f, false, true, false, {image}, {},
                                             newFolderButtonId, nullptr, container,
                                             core::rect<s32>(x2 - (y2 - y1), y1, x2, y2));
  }
  const std::vector<std::string> parts = pathParts(organizer->pwd());
  const std::vector<char>& delimiters = organizer->getPathDelimeter();
  const f32 width = static_cast<f32>(std::max(1, x2 - x1));
  std::string running;
  for (size_t i = 0; i < parts.size(); ++i) {
    // Grows part by part. For "/home/music" the buttons get "/", "//home" and "//home/music"; the
    // doubled slash comes from joining behind the root part, and the organizer accepts it.
    running += parts[i];
    const std::wstring label = convertUtf8ToWString(parts[i]);
    // The measured text as a share of the width, plus a tenth as padding.
    BeautifulGUIButton* button = textButton(label, static_cast<f32>(textWidth(label)) / width + 0.1f);
    navigationBar->addSubElement(button);
    pathMap[button] = running;
    if (i + 1 < parts.size() && !delimiters.empty()) running += delimiters[0];
  }
  // Positions are brought up to date before scrolling, which depends on them. Scrolling to the end
  // keeps the current folder in view when the path is longer than the bar.
  navigationBar->updateAbsolutePosition();
  navigationBar->setScrollPosition(1.0f, true);
}

BeautifulGUIButton* ItemSelectElement::textButton(const std::wstring& label, f32 space) {
  return new BeautifulGUIButton(Environment, space, 1.0f, false, true, false, {text(Environment, label, 1.0f, true)},
                                {}, -1, nullptr, nullptr, itemSelectNoRect);
}

// Builds the header and the rows from a newly sorted listing. listedItems, shownRows and
// headerButtons are replaced together, since the numbers in one are positions in another. A caller
// that rebuilds must first retire the old fileArea and reset selectedItem, which counts in the old
// order.
void ItemSelectElement::createFileList() {
  fileArea = row(Environment, 1.0f, false, false, false, listId, container, fileRect);
  const std::vector<std::wstring>& labels = organizer->getItemFieldLabels();
  const size_t n = std::max<size_t>(1, labels.size());
  listedItems = organizer->ls(sortField, ascending);
  const f32 W = static_cast<f32>(std::max(1, fileRect.getWidth()));
  const f32 H = static_cast<f32>(std::max(1, fileRect.getHeight()));
  const f32 r = static_cast<f32>(rowSize);
  // The icon is as wide as a row is high, c is its share of the width, and R is left for the
  // fields. cap limits a column to an equal part of R, though to no less than a tenth, so one long
  // text cannot crowd out the others.
  const f32 c = r / W;
  const f32 R = 1.0f - c;
  const f32 cap = std::max(R / static_cast<f32>(n), 0.1f);
  std::vector<f32> shares(labels.size());
  f32 sum = 0.0f;
  for (size_t j = 0; j < labels.size(); ++j) {
    // Measured over the whole listing, files hidden by the filter included. With W = 1000 and
    // three columns, a text 200 wide asks for 0.2 + 0.033.
    s32 widest = textWidth(labels[j]);
    for (const IItemOrganizer::Item* item : listedItems)
      if (j < item->fields.size()) widest = std::max(widest, textWidth(item->fields[j]));
    shares[j] = std::min(static_cast<f32>(widest) / W + 0.1f / static_cast<f32>(n), cap);
    sum += shares[j];
  }
  // The first column absorbs the difference, so that the fields together take R - 0.05. With the
  // icon's c and the two gaps of 0.025 a row then adds up to exactly 1.
  if (!shares.empty()) shares[0] += R - sum - 0.05f;

  AggregateGUIElement* header = row(Environment, 1.25f * r / H, true, false, false, headerId, nullptr, itemSelectNoRect);
  fileArea->addSubElement(header);
  headerButtons.clear();
  for (size_t j = 0; j < labels.size(); ++j) {
    // The header has no icon, so its first button also covers the icon and the two gaps; that
    // keeps the later columns lined up with the rows.
    const f32 space = j == 0 ? shares[0] + c + 0.05f : shares[j];
    // Turns 0.025 of the full width into a share of this button, so the gap before the label is
    // equally wide in wide and narrow columns.
    const f32 u = space > 0.0f ? 0.025f / space : 0.0f;
    auto* button = new BeautifulGUIButton(Environment, space, 1.0f, false, true, false, {}, {}, -1, nullptr, nullptr,
                                          itemSelectNoRect);
    button->addSubElement(spacer(Environment, u));
    if (j == sortField) {
      // Text, arrow and closing gap split the 0.9 that a label has to itself in the other columns:
      // (0.85 - 1.3u) + 1.3u + 0.05.
      button->addSubElement(text(Environment, labels[j], 0.85f - 1.3f * u, false));
      button->addSubElement(new BeautifulGUIImage(drawer,
                                                  ascending ? icons->getAscendingIcon() : icons->getDescendingIcon(),
                                                  Environment, 1.3f * u, true, -1, white, nullptr, nullptr, itemSelectNoRect));
      button->addSubElement(spacer(Environment, 0.05f));
    } else {
      button->addSubElement(text(Environment, labels[j], 0.9f, false));
    }
    header->addSubElement(button);
    headerButtons.push_back(button);
  }

  itemColumn = row(Environment, 1.0f - 1.25f * r / H, false, true, false, headerId, nullptr, itemSelectNoRect);
  fileArea->addSubElement(itemColumn);
  shownRows.clear();
  // The height of a row as a share of the column. The test keeps the divisor positive when the
  // area is no higher than one row.
  const f32 rowSpace = H > r ? 1.25f * r / (H - r) : 1.0f;
  for (size_t i = 0; i < listedItems.size(); ++i) {
    IItemOrganizer::Item* item = listedItems[i];
    // Folders pass whatever the filter says, or their contents could not be reached.
    if (!item->isFolder && !std::regex_match(item->name, filter)) continue;
    AggregateGUIElement* itemRow = row(Environment, rowSpace, true, false, true, rowId, nullptr, itemSelectNoRect);
    itemRow->addSubElement(spacer(Environment, 0.025f));
    video::ITexture* icon = item->isFolder ? icons->getFolderIcon() : icons->getItemIcon(*item);
    itemRow->addSubElement(new BeautifulGUIImage(drawer, icon, Environment, c, true, -1, white, nullptr, nullptr, itemSelectNoRect));
    itemRow->addSubElement(spacer(Environment, 0.025f));
    for (size_t j = 0; j < shares.size(); ++j) {
      const std::wstring field = j < item->fields.size() ? item->fields[j] : std::wstring();
      // The first field is aligned to the left, the others are centred.
      itemRow->addSubElement(text(Environment, field, shares[j], j > 0));
    }
    itemColumn->addSubElement(itemRow);
    // Maps a visible row to its place in listedItems. If a folder, "a.txt", "b.png" and "c.txt"
    // are filtered for text files, shownRows is 0, 1, 3, and selecting row 2 means item 3.
    shownRows.push_back(static_cast<int>(i));
  }
  Environment->setFocus(itemColumn);
}

// The shares add up to 1: 0.05 + 0.6 + 0.05 + 0.13 + 0.04 + 0.13. The 0.6 goes to the
// application's extra elements or to an empty gap, so the two buttons stay in the same place
// either way.
void ItemSelectElement::createButtonBar(s32 w, s32 h, s32 m, std::initializer_list<IAggregatableGUIElement*> extras) {
  AggregateGUIElement* bar = row(Environment, 1.0f, true, false, false, headerId, window,
                                 core::rect<s32>(m, h - m - rowSize, w - m, h - m));
  bar->addSubElement(spacer(Environment, 0.05f));
  if (extras.size() > 0) {
    AggregateGUIElement* extrasRow = row(Environment, 0.6f, true, false, false, rowId, nullptr, itemSelectNoRect);
    for (IAggregatableGUIElement* extra : extras) extrasRow->addSubElement(extra);
    bar->addSubElement(extrasRow);
  } else {
    bar->addSubElement(spacer(Environment, 0.6f));
  }
  bar->addSubElement(spacer(Environment, 0.05f));
  cancelButton = textButton(phrase(L"ItemSelectElement::CANCEL"), 0.13f);
  bar->addSubElement(cancelButton);
  bar->addSubElement(spacer(Environment, 0.04f));
  confirmButton = textButton(phrase(saveMode ? L"ItemSelectElement::SAVE" : L"ItemSelectElement::OPEN"), 0.13f);
  bar->addSubElement(confirmButton);
}

// Hides an element at once but leaves its removal to OnPostRender. The callers often run inside an
// event sent by a button or row of that very element, which must not be destroyed before its
// handler has returned. The list takes no reference; the parent keeps the element until then.
void ItemSelectElement::retire(gui::IGUIElement* element) {
  if (!element) return;
  element->setVisible(false);
  removalList.push_back(element);
}

void ItemSelectElement::report(IItemSelectCallback::Action action, IItemOrganizer::Item* item,
                               const std::string& path) {
  callback->OnItemSelect(action, item, path, this, organizer);
}

// The way out for save, open and cancel alike. The chooser may be destroyed when this returns, so
// callers must not touch a member afterwards. They also pass a finished path, because the
// organizer has left the shown folder by the time it is reported.
void ItemSelectElement::finish(IItemSelectCallback::Action action, IItemOrganizer::Item* item,
                               const std::string& path) {
  // Copied because the cd on the next line makes the organizer's item pointers invalid.
  if (item) reportedItem = *item;
  organizer->cd(startPath);
  // Kept alive through the report, whatever the receiver does with the GUI.
  grab();
  report(action, item ? &reportedItem : nullptr, path);
  remove();
  drop();
}

// The box is not remembered, so its answer matches no case in onGUIEvent and changes nothing here.
void ItemSelectElement::showError(const wchar_t* key) {
  new CMBox(device, phrase(key), 0.75f, 0.75f, L"OK", nullptr, -1, -1, true, gui::EGUIA_UPPERLEFT,
            gui::EGUIA_UPPERLEFT);
}

// Enters a folder and rebuilds the path bar and the list. The cleared selection is reported before
// the attempt, so the receiver can let go of an item that is about to become invalid.
// deselectPlace is false when the move came from the places list, whose row then stays
// highlighted.
void ItemSelectElement::cd(const std::string& path, bool deselectPlace) {
  report(IItemSelectCallback::SELECTION_CLEARED, nullptr, "");
  selectedItem = -1;
  // path may refer to the name inside a listed item, which a successful cd invalidates, so it is
  // not used after this call.
  if (!organizer->cd(path)) {
    // The old list is still valid and stays on screen; just the row that was tried loses its
    // highlight.
    deactivateSelectedRow(itemColumn);
    showError(L"ItemSelectElement::UNSUCCESSFUL_CD");
    return;
  }
  report(IItemSelectCallback::SELECTION_CLEARED, nullptr, "");
  selectedItem = -1;
  // Remembered because the pointer is reset before the new bar is built.
  const bool hadNewFolderButton = newFolderButton != nullptr;
  retire(fileArea);
  retire(newFolderButton);
  retire(navigationBar);
  newFolderButton = nullptr;
  // The old buttons still exist, hidden, until the frame is drawn; without their entries they no
  // longer lead anywhere.
  pathMap.clear();
  createNavigationBar(hadNewFolderButton);
  createFileList();
  if (deselectPlace) deactivateSelectedRow(placesList);
}

void ItemSelectElement::deactivateSelectedRow(AggregateGUIElement* list) {
  IAggregatableGUIElement* selected = nullptr;
  if (list && list->getSingleSelected(&selected) >= 0) selected->setActive(false, true);
}

// Does nothing, and reports nothing, when no row is selected.
void ItemSelectElement::clearSelection() {
  IAggregatableGUIElement* selected = nullptr;
  if (itemColumn->getSingleSelected(&selected) < 0) return;
  selected->setActive(false, true);
  report(IItemSelectCallback::SELECTION_CLEARED, nullptr, "");
}

// A click on the current sort column reverses the order, while another column starts ascending:
// the first click on the size shows the smallest files first, the second the largest. The path bar
// stays, as the folder is the same.
void ItemSelectElement::sortBy(u32 column) {
  if (column == sortField) {
    ascending = !ascending;
  } else {
    sortField = column;
    ascending = true;
  }
  selectedItem = -1;
  report(IItemSelectCallback::SELECTION_CLEARED, nullptr, "");
  retire(fileArea);
  createFileList();
}

void ItemSelectElement::confirm() {
  if (!saveMode) {
    // A folder is entered as soon as it is selected, which sets selectedItem back to -1, so what
    // is opened here is not a folder.
    if (selectedItem < 0) return showError(L"ItemSelectElement::NO_SELECTION");
    IItemOrganizer::Item* item = listedItems[static_cast<size_t>(selectedItem)];
    return finish(IItemSelectCallback::OPEN, item, organizer->getAbsolutePath(item->name));
  }
  const std::string name = convertWStringToUtf8String(nameBox->getText());
  if (name.empty()) return showError(L"ItemSelectElement::EMPTY_FILENAME");
  if (!organizer->doesExist(name)) return save(name);
  // Saving now waits for the answer, which arrives in onGUIEvent as a message box event.
  overwriteQuestion = new CMBox(device, phrase(L"ItemSelectElement::ASK_OVERWRITE"), 0.75f, 0.75f,
                                phrase(L"ItemSelectElement::YES").c_str(), phrase(L"ItemSelectElement::NO").c_str(),
                                -1, -1, true, gui::EGUIA_UPPERLEFT, gui::EGUIA_UPPERLEFT);
  // As a child, the box sends its answer up through this element, which recognises it by the
  // pointer kept above.
  addChild(overwriteQuestion);
}

void ItemSelectElement::save(const std::string& name) {
  // The path is built before finish moves the organizer back to startPath.
  finish(IItemSelectCallback::SAVE, nullptr, organizer->getAbsolutePath(name));
}

void ItemSelectElement::onItemColumnChanged() {
  const s32 k = itemColumn->getSingleSelected(nullptr);
  if (k < 0) {
    selectedItem = -1;
    return report(IItemSelectCallback::SELECTION_CLEARED, nullptr, "");
  }
  // k counts visible rows, so it has to go through shownRows before it can be used on listedItems.
  if (static_cast<size_t>(k) >= shownRows.size()) return;
  selectedItem = shownRows[static_cast<size_t>(k)];
  IItemOrganizer::Item* item = listedItems[static_cast<size_t>(selectedItem)];
  // Selecting a folder is enough to enter it. The list is rebuilt on the way, so item must not be
  // used after this.
  if (item->isFolder) return cd(item->name, true);
  // When saving, a click on a file offers its name for overwriting; when opening there is no name
  // box.
  if (nameBox) nameBox->setText(convertUtf8ToWString(item->name).c_str());
  report(IItemSelectCallback::ITEM_SELECTED, item, organizer->getAbsolutePath(item));
}

// Called while the dialog is still on screen. It removes itself after reporting, so here the
// chooser gives up just its own reference; the null pointer lets the button open a new dialog and
// keeps the destructor from removing this one again. A confirmed empty name is treated like a
// cancel.
void ItemSelectElement::OnNewFolderName(const wchar_t* name, bool ok) {
  if (newFolderDialog) {
    newFolderDialog->drop();
    newFolderDialog = nullptr;
  }
  if (!ok) return;
  const std::string folder = convertWStringToUtf8String(name ? name : L"");
  if (folder.empty()) return;
  // The name is still relative to the same folder in both calls, so a new folder is entered right
  // after it was created.
  if (organizer->mkdir(folder)) return cd(folder, true);
  showError(L"ItemSelectElement::MKDIR_ERROR");
}

// Finds out by address which button was clicked. Buttons that were not built are null, hence the
// test of caller before a comparison.
bool ItemSelectElement::onButtonClicked(gui::IGUIElement* caller) {
  const auto path = pathMap.find(caller);
  if (path != pathMap.end()) {
    // Copied, because cd clears pathMap and with it the string the entry holds.
    const std::string target = path->second;
    cd(target, true);
    return true;
  }
  if (caller && caller == newFolderButton) {
    // One dialog at a time: a further click is swallowed while the first is open.
    if (newFolderDialog) return true;
    newFolderDialog = new EditBoxDialog(editCallback.get(), device, phrase(L"ItemSelectElement::MKDIR_DESC").c_str(),
                                        phrase(L"ItemSelectElement::OK").c_str(),
                                        phrase(L"ItemSelectElement::CANCEL").c_str(), L"", true, false, 0, nullptr);
    // Held, so that a chooser that goes first can take the dialog along.
    newFolderDialog->grab();
    return true;
  }
  if (caller && caller == cancelButton) {
    finish(IItemSelectCallback::CANCEL, nullptr, "");
    return true;
  }
  if (caller && caller == confirmButton) {
    confirm();
    return true;
  }
  // headerButtons was filled in label order, so the position found is the column number. A button
  // not known here returns false and its event goes on to the parent, which is how the application
  // hears of its extra elements.
  const auto header = std::find(headerButtons.begin(), headerButtons.end(), caller);
  if (header == headerButtons.end()) return false;
  sortBy(static_cast<u32>(header - headerButtons.begin()));
  return true;
}

bool ItemSelectElement::onGUIEvent(const SEvent::SGUIEvent& event) {
  gui::IGUIElement* caller = event.Caller;
  switch (event.EventType) {
    case gui::EGET_BUTTON_CLICKED: return onButtonClicked(caller);
    case gui::EGET_LISTBOX_CHANGED:
      if (caller && caller == placesList) {
        const s32 k = placesList->getSingleSelected(nullptr);
        const auto& places = organizer->getPlaces();
        // A place that cannot be entered shows the error from cd; a cleared selection gives a
        // negative k and is swallowed.
        if (k >= 0 && static_cast<size_t>(k) < places.size()) cd(places[static_cast<size_t>(k)].path, false);
        return true;
      }
      if (caller && caller == itemColumn) {
        onItemColumnChanged();
        return true;
      }
      return false;
    case gui::EGET_EDITBOX_CHANGED:
      if (!nameBox || caller != nameBox) return false;
      // The typed name no longer stands for the selected file, so its row is deselected.
      deactivateSelectedRow(itemColumn);
      return true;
    case gui::EGET_MESSAGEBOX_YES:
      if (!overwriteQuestion || caller != overwriteQuestion) return false;
      // Reset before save, which ends the chooser and may destroy it.
      overwriteQuestion = nullptr;
      save(convertWStringToUtf8String(nameBox->getText()));
      return true;
    case gui::EGET_MESSAGEBOX_NO:
      if (!overwriteQuestion || caller != overwriteQuestion) return false;
      // The chooser stays open with the typed name, so another can be entered.
      overwriteQuestion = nullptr;
      return true;
    default: return false;
  }
}

bool ItemSelectElement::OnEvent(const SEvent& event) {
  // A handled event may have ended the chooser, so this returns without looking at a member again.
  if (event.EventType == EET_GUI_EVENT && onGUIEvent(event.GUIEvent)) return true;
  return Parent ? Parent->OnEvent(event) : false;
}

void ItemSelectElement::OnPostRender(u32 timeMs) {
  // By now no event handler of these elements is running. Removing them before the base class
  // walks through the children keeps that walk from meeting a changed list.
  for (gui::IGUIElement* element : removalList) element->remove();
  removalList.clear();
  gui::IGUIElement::OnPostRender(timeMs);
}

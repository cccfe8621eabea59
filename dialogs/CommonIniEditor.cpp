/*
 * Turns the rows of one ini section into a scrolling column of editors and writes them back on Ok.
 * A row is one index into the parallel vectors of keys, labels, defaults, types and values, so
 * these must keep the same length. The constructors fill them and init builds the hidden window;
 * edit then creates the row elements, loads the values and shows the window, and processEvent
 * carries the user's input from there. Ok and Cancel both end in close, which removes the row
 * elements before it calls a hook. While colourRow is not negative, the colour picker gets the
 * events instead of the rows.
 */
#include "CommonIniEditor.h"

#include "AggregatableGUIElementAdapter.h"
#include "AggregateGUIElement.h"
#include "BeautifulCheckBox.h"
#include "BeautifulGUIButton.h"
#include "BeautifulGUIText.h"
#include "EmptyGUIElement.h"
#include "ICommonAppContext.h"
#include "IIniEditorCustomization.h"
#include "IniFile.h"
#include "ScrollBar.h"
#include "SetupDescriptor.h"
#include "convertTo.h"
#include "guiUtilities.h"
#include "textWrapping.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IGUIListBox.h>
#include <IGUISkin.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>

using namespace irr;

namespace {

const core::rect<s32> iniEditorNoRect(0, 0, 0, 0);
// The index into this table is the channel order used wherever colours are read or stored. A row
// with the key Sky keeps its green in Sky.G, and commit relies on alpha being last when it handles
// only three channels.
const char* const colorSuffixes[4] = {".R", ".G", ".B", ".A"};

bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

EmptyGUIElement* spacer(gui::IGUIEnvironment* environment, f32 space, s32 id) {
  return new EmptyGUIElement(environment, space, 1.0f, space, 1.0f, false, false, id, nullptr, nullptr, iniEditorNoRect);
}

s32 editBoxId(SetupValueType::Value type) {
  if (type == SetupValueType::INT) return -1;
  return type == SetupValueType::DOUBLE ? -2 : -3;
}

// Rows of these types have an engine edit box as their element, so loadValue, onEditBoxChanged and
// committedValue work on its text. A further typed kind would need its place here and in the
// switch of committedValue.
bool isTextRow(SetupValueType::Value type) {
  return type == SetupValueType::INT || type == SetupValueType::DOUBLE || type == SetupValueType::STRING;
}

// A colour row has no value under its plain key, only under the key with a channel suffix, so
// commit and onButtonClicked treat it apart from the others.
bool isColorRow(SetupValueType::Value type) {
  return type == SetupValueType::COLOR_RGB || type == SetupValueType::COLOR_RGBA;
}

}  // namespace

CommonIniEditor::CommonIniEditor(ICommonAppContext* appContext, std::string editedSection,
                                 const std::wstring& descriptor, IIniEditorCustomization* editorCustomization,
                                 const char* page)
    : context(appContext),
      customization(editorCustomization),
      section(std::move(editedSection)),
      colorSelector(appContext, editorCustomization->getAlphaBackground(), video::SColor(255, 255, 255, 255), true) {
  // The vectors grow in step, one entry each per descriptor row, which makes the index a row
  // number in all of them.
  for (const SetupDescriptor::Row& row : SetupDescriptor::parse(descriptor)) {
    keys.push_back(row.key);
    labels.push_back(row.label);
    defaults.push_back(row.defaultText);
    types.push_back(row.type);
  }
  init(page);
}

CommonIniEditor::CommonIniEditor(ICommonAppContext* appContext, std::string editedSection, int rowCount,
                                 std::string* rowKeys, std::string* rowLabels, std::string* rowDefaults,
                                 ValueType* rowTypes, IIniEditorCustomization* editorCustomization, const char* page)
    : context(appContext),
      customization(editorCustomization),
      section(std::move(editedSection)),
      keys(rowKeys, rowKeys + rowCount),
      defaults(rowDefaults, rowDefaults + rowCount),
      types(rowTypes, rowTypes + rowCount),
      colorSelector(appContext, editorCustomization->getAlphaBackground(), video::SColor(255, 255, 255, 255), true) {
  for (int i = 0; i < rowCount; ++i) labels.push_back(convertUtf8ToWString(rowLabels[i]));
  // The member initialisers and the loop have copied everything by now, so the arrays can be
  // freed. The caller must not touch them afterwards.
  delete[] rowKeys;
  delete[] rowLabels;
  delete[] rowDefaults;
  delete[] rowTypes;
  init(page);
}

CommonIniEditor::~CommonIniEditor() {
  // The row elements hang below window, so they go first, while contentRoot still points to a
  // living element.
  removeGUI();
  if (window) window->remove();
}

void CommonIniEditor::init(const char* page) {
  successFlag = false;
  helpPage = page ? page : "";
  guiEnvironment = context->getIrrlichtDevice()->getGUIEnvironment();
  videoDriver = guiEnvironment->getVideoDriver();
  const core::dimension2du screen = videoDriver->getScreenSize();
  const s32 w = static_cast<s32>(screen.Width);
  const s32 h = static_cast<s32>(screen.Height);
  windowRect = core::rect<s32>(0, 0, w, h);
  window = addFramelessWindow(guiEnvironment, windowRect, WindowDragging::FIXED);
  window->setVisible(false);
  const s32 bw = context->getRecommendedButtonWidth();
  const s32 bh = context->getRecommendedButtonHeight();
  // The buttons share one line, 10 pixels above the lower edge, and are placed by their centres.
  // At a width of 1400 these are 300, 700 and 1100, so the outer two lie evenly around the middle.
  const auto button = [&](s32 centre, s32 id, const wchar_t* text) {
    return guiEnvironment->addButton(core::rect<s32>(centre - bw / 2, h - 10 - bh, centre + bw / 2, h - 10), window,
                                     id, text);
  };
  cancelButton = button(3 * w / 14, customization->getCancelButtonId(), L"Cancel");
  if (page) helpButton = button(w / 2, -1, L"Help");
  okButton = button(11 * w / 14, customization->getOkButtonId(), L"Ok");
  // The content ends 10 pixels above the buttons: with a height of 600 and buttons of 40 it
  // reaches down to 540, and the buttons start at 550.
  contentRect = core::rect<s32>(10, 10, w - 25, h - 20 - bh);
  colourRow = -1;
  rowElements.clear();
  // Takes its length from keys, so a constructor must have filled the rows before it calls init.
  values.assign(keys.size(), L"");
}

void CommonIniEditor::createGUI() {
  // Drops the tree of an earlier edit, so that opening the form twice never leaves two sets of
  // rows in the window.
  removeGUI();
  const s32 W = contentRect.getWidth();
  const s32 H = contentRect.getHeight();
  const s32 L = static_cast<s32>(0.95 * W);
  // The share of the content height that a row of one button height takes. A content area without
  // height falls back to 1 instead of dividing by zero.
  const f32 f = H > 0 ? static_cast<f32>(context->getRecommendedButtonHeight()) / static_cast<f32>(H) : 1.0f;
  // The number of one-line rows that fill the height: each takes f plus a gap of half f, and one
  // more gap closes the column. With f = 0.05 that is 0.975 / 0.075 = 13. The bar comes at more
  // than half of it, so 7 rows get one and 6 do not.
  const f32 q = f > 0.0f ? (1.0f - 0.5f * f) / (1.5f * f) : 0.0f;
  const bool withBar = static_cast<f32>(keys.size()) > 0.5f * q;
  const s32 aggregatable = customization->getAggregatableID();

  auto* column = new AggregateGUIElement(guiEnvironment, 0.95f, 1.0f, 0.95f, 1.0f, false, false, true, {}, {}, false,
                                         customization->getAggregationID(), nullptr, nullptr, iniEditorNoRect);
  ScrollBar* bar = withBar ? new ScrollBar(guiEnvironment, 0.0125f, false, customization->getScrollBarID(), nullptr,
                                           nullptr, iniEditorNoRect, true)
                           : nullptr;
  contentRoot = new AggregateGUIElement(guiEnvironment, 1.0f, 1.0f, 1.0f, 1.0f, false, true, false, {}, {}, false,
                                        customization->getAggregationID(), nullptr, window, contentRect);
  // The widths in the root add up to 1: 0.025 + 0.95 + 0.0125 + 0.0125. The last share is either
  // the scroll bar or a spacer of the same width, so the column stays where it is in both cases.
  contentRoot->addSubElement(spacer(guiEnvironment, 0.025f, aggregatable));
  contentRoot->addSubElement(column);
  contentRoot->addSubElement(spacer(guiEnvironment, 0.0125f, aggregatable));
  if (bar) {
    contentRoot->addSubElement(bar);
    bar->linkToScrollable(column);
  } else {
    contentRoot->addSubElement(spacer(guiEnvironment, 0.0125f, aggregatable));
  }
  rowElements.assign(keys.size(), nullptr);
  for (size_t i = 0; i < keys.size(); ++i) {
    column->addSubElement(spacer(guiEnvironment, 0.5f * f, aggregatable));
    rowElements[i] = addRow(i, column, f, L);
  }
  // Scrolled to its end, the column shows its last row at the bottom, not an empty page after it.
  column->addSubElement(spacer(guiEnvironment, 0.5f * f, aggregatable));
  rowColumn = column;
}

// Converts the pixel height of the wrapped lines into a share of the content height. Lines of 60
// pixels in a content height of 600 give 66 / 600 = 0.11, which wins over a least of 0.05. Without
// a font or a height there is nothing to measure and least is used.
f32 CommonIniEditor::rowSpace(const std::wstring& wrapped, f32 least) const {
  gui::IGUIFont* font = guiEnvironment->getSkin()->getFont(gui::EGDF_DEFAULT);
  const s32 height = contentRect.getHeight();
  if (!font || height <= 0) return least;
  // A little more than the lines, so that a font's slack above and below stays inside the row.
  const f32 lines = static_cast<f32>(font->getDimension(wrapped.c_str()).Height) * 1.1f;
  return std::max(least, lines / static_cast<f32>(height));
}

// Adds the row to the column and returns the element that holds its value, not the container
// around it. loadValue and committedValue cast that element by the row's type, so what a branch
// returns here must match their casts.
gui::IGUIElement* CommonIniEditor::addRow(size_t row, AggregateGUIElement* column, f32 f, s32 labelWidth) {
  gui::IGUIFont* font = guiEnvironment->getSkin()->getFont(gui::EGDF_DEFAULT);
  const ValueType type = types[row];
  // The label gets half the row, the editor the other half, so it wraps at half the column width:
  // 475 pixels of 950. The clamp keeps a negative width from turning into a huge unsigned one.
  const std::wstring labelText =
      makeWordWrappedText(labels[row], static_cast<unsigned>(std::max(0, labelWidth / 2)), font, true, true);
  // A label of several lines makes its row as high as they are.
  const auto labelledRow = [&](f32 least) {
    const f32 space = rowSpace(labelText, least);
    auto* container = new AggregateGUIElement(guiEnvironment, space, 1.0f, space, 1.0f, false, true, false, {}, {},
                                              false, customization->getInvisibleAggregationID(), nullptr, nullptr,
                                              iniEditorNoRect);
    container->addSubElement(new BeautifulGUIText(labelText.c_str(), 0.0f, nullptr, false, true, guiEnvironment, 0.5f,
                                                  -1, 1.0f, nullptr, nullptr, iniEditorNoRect));
    column->addSubElement(container);
    return container;
  };
  if (isTextRow(type)) {
    AggregatableGUIElementAdapter* box = addAggregatableEditBox(guiEnvironment, L"", 0.5f, true, editBoxId(type));
    labelledRow(f)->addSubElement(box);
    return getFirstGUIElementChild(box);
  }
  if (type == SetupValueType::BOOLEAN) {
    // A check box carries its own label and has the whole row, so the text may run to four fifths
    // of the width, 760 pixels of 950, before it wraps.
    const std::wstring text = makeWordWrappedText(labels[row], static_cast<unsigned>(std::max(0, 4 * labelWidth / 5)),
                                                  font, true, true);
    auto* box = new BeautifulCheckBox(text.c_str(), 0.0f, nullptr, false, true, guiEnvironment, rowSpace(text, f), -1,
                                      1.0f, nullptr, nullptr, iniEditorNoRect);
    column->addSubElement(box);
    return box;
  }
  if (type == SetupValueType::ONE_OF) {
    const std::vector<std::string> choices = SetupDescriptor::choices(defaults[row]);
    // The list is as high as its choices, up to five of them: 3 choices take 3 f, 8 choices take 5
    // f and the list has to scroll. With no choices the share is 0 and only the label gives the
    // row its height.
    const f32 n = static_cast<f32>(std::min<size_t>(choices.size(), 5));
    AggregatableGUIElementAdapter* adapter = addAggregatableListBox(guiEnvironment, 0.5f, -1);
    labelledRow(n * f)->addSubElement(adapter);
    auto* list = static_cast<gui::IGUIListBox*>(getFirstGUIElementChild(adapter));
    list->setItemHeight(context->getRecommendedButtonHeight());
    for (const std::string& choice : choices) list->addItem(convertUtf8ToWString(choice).c_str());
    return list;
  }
  if (isColorRow(type)) {
    // The button is as wide as its label plus a tenth of the row, at most the whole row. A label
    // of 190 pixels in a width of 950 gives 0.2 + 0.1 = 0.3, and the spacer after the button fills
    // the other 0.7.
    const f32 p = std::min(1.0f, static_cast<f32>(font ? font->getDimension(labels[row].c_str()).Width : 0) /
                                         static_cast<f32>(std::max(1, labelWidth)) +
                                     0.1f);
    auto* text = new BeautifulGUIText(labels[row].c_str(), 0.0f, nullptr, true, true, guiEnvironment, 1.0f, -1, 1.0f,
                                      nullptr, nullptr, iniEditorNoRect);
    auto* button = new BeautifulGUIButton(guiEnvironment, p, 1.0f, false, true, false, {text}, {},
                                          customization->getAggregatableID(), nullptr, nullptr, iniEditorNoRect);
    auto* container = new AggregateGUIElement(guiEnvironment, f, 1.0f, f, 1.0f, false, true, false, {}, {}, false,
                                              customization->getInvisibleAggregationID(), nullptr, nullptr, iniEditorNoRect);
    container->addSubElement(button);
    container->addSubElement(spacer(guiEnvironment, 1.0f - p, customization->getAggregatableID()));
    column->addSubElement(container);
    return button;
  }
  // The remaining types have no editor: the row shows the label with the default text behind it as
  // one line.
  const std::wstring shown = labels[row] + convertUtf8ToWString(defaults[row]);
  auto* text = new BeautifulGUIText(shown.c_str(), 0.0f, nullptr, true, true, guiEnvironment, f, -1, 1.0f, nullptr,
                                    nullptr, iniEditorNoRect);
  column->addSubElement(text);
  return text;
}

// May be called at any time, since a form without elements returns at once. The pointers into the
// removed tree are cleared with it, so rowElements holds only nulls while the form is closed.
void CommonIniEditor::removeGUI() {
  if (!contentRoot) return;
  contentRoot->remove();
  contentRoot = nullptr;
  rowColumn = nullptr;
  rowElements.assign(keys.size(), nullptr);
}

// The row elements and iniFile must be in place before loadValue runs, as it uses both. The
// pointer is kept, not the contents, so the file has to live until the form is closed.
void CommonIniEditor::edit(IniFile* file) {
  createGUI();
  successFlag = false;
  colourRow = -1;
  iniFile = file;
  window->setVisible(true);
  guiEnvironment->setFocus(window);
  for (size_t i = 0; i < keys.size(); ++i) loadValue(i);
  bringToFrontRecursive(window);
}

void CommonIniEditor::loadValue(size_t row) {
  const std::string value =
      iniFile->isAvailable(section, keys[row]) ? iniFile->get(section, keys[row]) : defaults[row];
  values[row] = convertUtf8ToWString(value);
  gui::IGUIElement* element = rowElements[row];
  const ValueType type = types[row];
  if (isTextRow(type)) {
    element->setText(values[row].c_str());
  } else if (type == SetupValueType::BOOLEAN) {
    // Any number other than 0 checks the box, while Ok writes back only 1 or 0: a 5 in the file
    // becomes 1.
    static_cast<BeautifulCheckBox*>(element)->setChecked(convertStringTo<long>(value) != 0);
  } else if (type == SetupValueType::ONE_OF) {
    auto* list = static_cast<gui::IGUIListBox*>(element);
    // Selected first as a fallback: a value that equals none of the items leaves the first choice
    // selected. Otherwise the first equal item wins.
    list->setSelected(0);
    for (u32 i = 0; i < list->getItemCount(); ++i) {
      if (convertWStringToUtf8String(list->getListItem(i)) != value) continue;
      list->setSelected(static_cast<s32>(i));
      break;
    }
  }
}

// Judges text that is still being typed, so unfinished numbers have to pass: an empty box, a lone
// minus, or a lone point for DOUBLE. Types without an edit box are refused.
bool CommonIniEditor::isCorrectType(std::wstring text, ValueType type) {
  if (type == SetupValueType::STRING) return true;
  if (type != SetupValueType::INT && type != SetupValueType::DOUBLE) return false;
  if (text.empty()) return true;
  const bool decimal = type == SetupValueType::DOUBLE;
  if (!isDigit(text[0]) && text[0] != L'-' && !(decimal && text[0] == L'.')) return false;
  int points = text[0] == L'.' ? 1 : 0;
  for (size_t i = 1; i < text.size(); ++i) {
    if (isDigit(text[i])) continue;
    // A minus is valid only in front and a point only once: for DOUBLE, -.5 and 1.5 pass, 1.2.3
    // fails at its second point and 5- at its minus. For INT the first point already fails.
    if (!decimal || text[i] != L'.' || ++points > 1) return false;
  }
  return true;
}

bool CommonIniEditor::isVisible() { return window && window->isVisible(); }

void CommonIniEditor::render() {
  if (colourRow >= 0) colorSelector.render();
}

void CommonIniEditor::cancelEdit() { close(false); }

// The hook comes last, when the window is hidden and the elements are gone. An override therefore
// finds null in getRowElement, but values and the result of lastSuccess are still there.
void CommonIniEditor::close(bool success) {
  window->setVisible(false);
  removeGUI();
  if (success) {
    OnSuccess();
  } else {
    OnCancel();
  }
}

void CommonIniEditor::setRowsEnabled(bool enabled) {
  for (gui::IGUIElement* element : rowElements)
    if (element) element->setEnabled(enabled);
}

// Each channel is looked up on its own, so a file that holds only some of the keys gets the others
// from the default.
video::SColor CommonIniEditor::getRowColor(int row) const {
  std::vector<std::string> components = SetupDescriptor::colorComponents(defaults[static_cast<size_t>(row)]);
  // A default may name fewer than four components; the padding keeps the index valid for all
  // channels.
  components.resize(4);
  u32 channel[4];
  for (int i = 0; i < 4; ++i) {
    const std::string key = keys[static_cast<size_t>(row)] + colorSuffixes[i];
    const std::string& text = iniFile && iniFile->isAvailable(section, key) ? iniFile->get(section, key)
                                                                            : components[static_cast<size_t>(i)];
    // Keeps the low eight bits, so a number beyond the range wraps instead of being clamped: 300
    // becomes 44.
    channel[i] = static_cast<u32>(convertStringTo<long>(text)) & 0xffu;
  }
  // SColor takes alpha first, unlike the suffix table, hence index 3 in front.
  return video::SColor(channel[3], channel[0], channel[1], channel[2]);
}

void CommonIniEditor::storeColor(size_t row, video::SColor color) {
  const u32 channel[4] = {color.getRed(), color.getGreen(), color.getBlue(), color.getAlpha()};
  for (int i = 0; i < 4; ++i) iniFile->set(section, keys[row] + colorSuffixes[i], std::to_string(channel[i]));
}

// Reads the live elements, not values, so it must run before close removes them.
std::string CommonIniEditor::committedValue(size_t row) const {
  gui::IGUIElement* element = rowElements[row];
  switch (types[row]) {
    case SetupValueType::INT:
    case SetupValueType::DOUBLE:
    case SetupValueType::STRING: return convertWStringToUtf8String(element->getText());
    case SetupValueType::BOOLEAN: return static_cast<BeautifulCheckBox*>(element)->isChecked() ? "1" : "0";
    case SetupValueType::ONE_OF: {
      auto* list = static_cast<gui::IGUIListBox*>(element);
      // The engine reports -1 when nothing is selected; that counts as the first choice. An empty
      // list yields an empty text.
      const s32 selected = list->getSelected() >= 0 ? list->getSelected() : 0;
      return list->getItemCount() ? convertWStringToUtf8String(list->getListItem(static_cast<u32>(selected))) : "";
    }
    // Rows that only show text write their default into the section. Colour rows do not get here,
    // because commit handles them itself.
    default: return defaults[row];
  }
}

void CommonIniEditor::commit() {
  // Set before close, so that OnSuccess already sees lastSuccess as true.
  successFlag = true;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (!isColorRow(types[i])) {
      iniFile->set(section, keys[i], committedValue(i));
      continue;
    }
    std::vector<std::string> components = SetupDescriptor::colorComponents(defaults[i]);
    components.resize(4);
    const int count = types[i] == SetupValueType::COLOR_RGBA ? 4 : 3;
    for (int c = 0; c < count; ++c) {
      const std::string key = keys[i] + colorSuffixes[c];
      // Only missing channels are filled from the default. A colour confirmed in the picker was
      // stored by storeColor and must not be overwritten here.
      if (!iniFile->isAvailable(section, key)) iniFile->set(section, key, components[static_cast<size_t>(c)]);
    }
  }
  close(true);
}

// values keeps the last accepted text of each box. If an INT box holds 12 and an a is typed, 12a
// is refused and the box is set back to 12.
void CommonIniEditor::onEditBoxChanged(gui::IGUIElement* caller) {
  for (size_t i = 0; i < keys.size(); ++i) {
    if (rowElements[i] != caller || !isTextRow(types[i])) continue;
    const std::wstring text = caller->getText();
    if (isCorrectType(text, types[i])) {
      values[i] = text;
    } else {
      caller->setText(values[i].c_str());
    }
  }
}

void CommonIniEditor::onButtonClicked(gui::IGUIElement* caller) {
  for (size_t i = 0; i < keys.size(); ++i) {
    if (rowElements[i] != caller || !isColorRow(types[i])) continue;
    // From here processEvent sends events to the picker, and the rows stay disabled until it
    // closes. Ok and Cancel have no effect in that time, since their clicks do not reach
    // onButtonClicked.
    colourRow = static_cast<int>(i);
    colorSelector.setColor(getRowColor(colourRow));
    colorSelector.select(types[i] == SetupValueType::COLOR_RGBA);
    setRowsEnabled(false);
    break;
  }
  if (caller == okButton) return commit();
  if (caller == cancelButton) return cancelEdit();
  if (helpButton && caller == helpButton) customization->OnHelpButtonPressed(helpPage.c_str());
}

void CommonIniEditor::processEvent(const SEvent& event) {
  // Puts the window back over the whole screen before each event is handled, so the positions that
  // onWheel tests are current.
  window->setRelativePosition(windowRect);
  window->updateAbsolutePosition();
  if (colourRow >= 0) {
    colorSelector.processEvent(event);
    // The picker closes itself while handling an event, so its visibility is checked right after.
    // A colour is stored only if it was confirmed, and the event that closed the picker goes no
    // further.
    if (colorSelector.isVisible()) return;
    if (colorSelector.lastSuccess()) storeColor(static_cast<size_t>(colourRow), colorSelector.getColor());
    setRowsEnabled(true);
    colourRow = -1;
    return;
  }
  if (event.EventType == EET_MOUSE_INPUT_EVENT && event.MouseInput.Event == EMIE_MOUSE_WHEEL) return onWheel(event);
  // Escape is Cancel.
  if (event.EventType == EET_KEY_INPUT_EVENT && event.KeyInput.Key == KEY_ESCAPE && !event.KeyInput.PressedDown)
    return cancelEdit();
  if (event.EventType != EET_GUI_EVENT) return;
  if (event.GUIEvent.EventType == gui::EGET_EDITBOX_CHANGED) return onEditBoxChanged(event.GUIEvent.Caller);
  if (event.GUIEvent.EventType == gui::EGET_BUTTON_CLICKED) onButtonClicked(event.GUIEvent.Caller);
}

void CommonIniEditor::onWheel(const SEvent& event) {
  if (!rowColumn || !window->isVisible()) return;
  const core::position2di at(event.MouseInput.X, event.MouseInput.Y);
  gui::IGUIElement* under = guiEnvironment->getRootGUIElement()->getElementFromPoint(at);
  if (!isInElementTree(rowColumn, under)) return;
  // A list of more choices than it shows scrolls itself (the engine gives the wheel to the one that
  // holds the focus); over any other part of a row the rows scroll.
  for (gui::IGUIElement* e = under; e && e != rowColumn; e = e->getParent()) {
    if (e->getType() != gui::EGUIET_LIST_BOX) continue;
    const auto* list = static_cast<gui::IGUIListBox*>(e);
    // The height all choices need against the height shown: 8 choices of 40 pixels need 320, so a
    // list 200 high scrolls, while 3 choices need 120 and leave the wheel to the rows.
    const s32 needed = static_cast<s32>(list->getItemCount()) * context->getRecommendedButtonHeight();
    if (needed <= e->getAbsolutePosition().getHeight()) break;
    // A list with the focus gets the wheel from the engine anyway; passing it on here as well
    // would scroll it twice.
    if (guiEnvironment->getFocus() != e) e->OnEvent(event);
    return;
  }
  rowColumn->OnEvent(event);
}

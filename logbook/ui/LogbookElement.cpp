/*
 * Shows the logbook as a full-screen table and turns taps, buttons and dialog answers into changes
 * of the entries the LogbookManager holds. build() sets up the window and its layout once;
 * recalculateGUI() removes the table and fills rowKeys, cells and sums anew in the order of the
 * entries. An edit runs from a long tap through editField() and its dialog to applyFieldEdit(),
 * which checks, stores, saves and rebuilds. A row number therefore holds only until the next
 * rebuild, while a key names the entry itself. Dialogs answer later, so their callbacks test the
 * shared alive flag before they touch the screen.
 */
#include "LogbookElement.h"

#include "AggregateGUIElement.h"
#include "BeautifulGUIButton.h"
#include "BeautifulGUIText.h"
#include "CMBox.h"
#include "Context.h"
#include "EasyWindowItemSelectCallback.h"
#include "EditBoxDialog.h"
#include "EmptyGUIElement.h"
#include "GUI.h"
#include "IniFile.h"
#include "LogbookManager.h"
#include "LogbookSettingsForm.h"
#include "Skin.h"
#include "assetFiles.h"
#include "guiUtilities.h"
#include "logbookTime.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUIComboBox.h>
#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <cstdint>
#include <sstream>

using namespace irr;

namespace {

const core::rect<s32> kLogbookNoRect(0, 0, 0, 0);
// Aggregation ids that select the skin's drawing of odd and even rows.
constexpr s32 kLogbookOddRowId = 6;
constexpr s32 kLogbookEvenRowId = 7;
// Width of the row numbers' column. The header puts an empty cell of the same width first, so that
// the field names stand above their fields.
constexpr f32 kLogbookNumberSpace = 0.03f;
// The table's column is this many times as wide as the visible area; it scrolls sideways.
constexpr f32 kLogbookTableWidth = 2.8f;
// On an upright screen it is relatively wider, so that the field names keep their room.
constexpr f32 kLogbookUprightTableWidth = 3.8f;
// A seventh of the height of the row area, so that about seven flights show at once.
constexpr f32 kLogbookRowSpace = 1.0f / 7.0f;
constexpr double kLogbookLongTapSecs = 0.8;
// Input ids of the edit box that select the on-screen keyboard and the accepted characters.
constexpr s32 kInputMultiLine = -5;
constexpr s32 kInputText = -3;
constexpr s32 kInputInteger = -1;
constexpr s32 kInputDecimal = -2;

// A blank before every line, and with trailing set one after the text.
std::wstring cellTextOf(const std::wstring& text, bool trailing) {
  // "A\nB" becomes " A\n B", and with trailing set " A\n B ".
  std::wstring out = L" ";
  for (wchar_t c : text) {
    out += c;
    if (c == L'\n') out += L' ';
  }
  if (trailing) out += L' ';
  return out;
}

BeautifulGUIText* logbookText(gui::IGUIEnvironment* environment, const std::wstring& text, f32 space) {
  return new BeautifulGUIText(text.c_str(), 0.0f, nullptr, false, true, environment, space, -1, 1.0f, nullptr, nullptr,
                              kLogbookNoRect);
}

// Reads the whole number at the start of the text: "3" gives 3, while an empty text, one without a
// leading number and one too large for 64 bits count as 0.
int64_t landingsOf(const std::string& text) {
  std::istringstream in(text);
  int64_t value = 0;
  return in >> value ? value : 0;
}

}  // namespace

// Indexed by field number. Header and rows share these widths, so a change moves both together,
// but the fixed widths in addBar() must then be adjusted to keep the sums under their columns.
const float LogbookElement::fieldSpaces[11] = {0.087f, 0.087f, 0.087f, 0.1f,  0.1f, 0.1f,
                                               0.1f,   0.08f,  0.08f,  0.08f, 0.1f};

LogbookElement::LogbookElement(Context* context, LogbookManager* logbook,
                               std::function<void(const std::string&)> showHelp)
    : gui::IGUIElement(gui::EGUIET_ELEMENT, context->getIrrlichtDevice()->getGUIEnvironment(),
                       context->getIrrlichtDevice()->getGUIEnvironment()->getRootGUIElement(), -1,
                       core::rect<s32>(core::position2di(0, 0),
                                       context->getIrrlichtDevice()->getVideoDriver()->getScreenSize())),
      context(context),
      logbook(logbook),
      showHelp(std::move(showHelp)),
      builtFor(context->getIrrlichtDevice()->getVideoDriver()->getScreenSize()) {
  // build() must come first: recalculateGUI() puts the table into the window and the layout's
  // rectangle that build() creates.
  build();
  recalculateGUI();
}

// Callbacks hold the flag only weakly. Writing false before the members go also refuses an answer
// that arrives during the destruction.
LogbookElement::~LogbookElement() { *alive = false; }

void LogbookElement::build() {
  IrrlichtDevice* device = context->getIrrlichtDevice();
  gui::IGUIEnvironment* environment = device->getGUIEnvironment();
  // The layout gets a plain pointer to this file, so it is a member, declared before the layout
  // and thus destroyed after it.
  layoutFile = std::make_unique<IniFile>();
  // Upright screens stack the buttons in rows: side by side their captions would be cut.
  const char* file = context->portrait ? "media/GUI/logbook_portrait.gui" : "media/GUI/logbook.gui";
  readIniWithAssetSupport(device->getFileSystem(), context->getPath(file), *layoutFile);
  const s32 width = static_cast<s32>(builtFor.Width);
  const s32 height = static_cast<s32>(builtFor.Height);
  gui::IGUIWindow* frame =
      addFramelessWindow(environment, core::rect<s32>(0, 0, width, height), WindowDragging::FIXED, false, this);
  window = frame;
  layout = std::make_unique<GUI>(environment, layoutFile.get(), core::rect<s32>(10, 10, width - 10, height - 10),
                                 window, false);
  if (auto* mode = static_cast<gui::IGUIComboBox*>(getElement("cmode"))) {
    // An item's index is used as the logging mode itself, here for the selection and in OnEvent()
    // for setLogMode(), so the order of the items must follow the manager's constants.
    mode->addItem(L"Auto");
    mode->addItem(L"Manual");
    const int current = logbook->getLogMode();
    // A mode other than these two selects nothing.
    mode->setSelected(current == LogbookManager::AUTOMATIC || current == LogbookManager::MANUAL ? current : -1);
  }
  // The id only picks the skin's look of the button; onButton() recognises buttons by pointer, so
  // changing an id does not change what a button does.
  if (gui::IGUIElement* closeButton = getElement("bclose"); closeButton && context->skin)
    closeButton->setID(context->skin->getButtonStyle("cancellation"));
  updateStartStopButton();
}

gui::IGUIElement* LogbookElement::getElement(const std::string& id) const {
  return layout ? layout->getElement(id) : nullptr;
}

// The button shows only in manual mode, and its caption names what the next press does. Call this
// after each change of the mode or of the logging state, since nothing else refreshes it.
void LogbookElement::updateStartStopButton() {
  gui::IGUIElement* start = getElement("bstart");
  if (!start) return;
  start->setVisible(logbook->getLogMode() == LogbookManager::MANUAL);
  start->setText(logbook->isLogging() ? L"Stop" : L"Start");
}

void LogbookElement::recalculateGUI() {
  gui::IGUIEnvironment* environment = context->getIrrlichtDevice()->getGUIEnvironment();
  // Read before the old table is removed and set again at the end, so that editing a column far to
  // the right does not throw the view back to the left.
  const f32 sideways = table ? table->getScrollPosition() : 0.0f;
  if (table) table->remove();
  // These describe the table just removed, and cells and sums point into it, so they are emptied
  // before the new one fills them. rowKeys[i], cells[i] and the i-th element of rows must always
  // mean the same flight.
  rowKeys.clear();
  cells.clear();
  sums.clear();
  table = new AggregateGUIElement(environment, 1.0f, 1.0f, 1.0f, 1.0f, false, true, true, {}, {}, false, -1, nullptr,
                                  window, layout->getSpecialRectangle("scontent"));
  // The width follows the size the screen was built for: 1080 x 1920 gets 3.8, 1920 x 1080 and a
  // square screen get 2.8.
  const f32 columnWidth = builtFor.Height > builtFor.Width ? kLogbookUprightTableWidth : kLogbookTableWidth;
  auto* column = new AggregateGUIElement(environment, columnWidth, 1.0f, columnWidth, 1.0f, false, false, false, {}, {},
                                         false, -1, nullptr, nullptr, kLogbookNoRect);
  table->addSubElement(column);
  addHeader(column);
  // The rows take 0.8 of the height; the header and the bar take 0.1 each, which together fills
  // the column.
  rows = new AggregateGUIElement(environment, 0.8f, 1.0f, 0.8f, 1.0f, false, false, true, {}, {}, false, -1, nullptr,
                                 nullptr, kLogbookNoRect);
  column->addSubElement(rows);
  int index = 0;
  for (const auto& entry : logbook->getLogbook().entries()) addRow(index++, entry.first);
  addBar(column);
  // Position 1 is the end of the list, so the last flights show after every rebuild.
  rows->setScrollPosition(1.0f, true);
  table->setScrollPosition(sideways, true);
}

void LogbookElement::addHeader(AggregateGUIElement* column) {
  gui::IGUIEnvironment* environment = Environment;
  auto* header = new AggregateGUIElement(environment, 0.1f, 1.0f, 0.1f, 1.0f, false, true, false, {}, {}, false, -1,
                                         nullptr, nullptr, kLogbookNoRect);
  column->addSubElement(header);
  header->addSubElement(logbookText(environment, L"", kLogbookNumberSpace));
  for (int i = 0; i < logbookFieldCount; ++i)
    header->addSubElement(logbookText(environment, cellTextOf(logbookFields::labels[i], false), fieldSpaces[i]));
}

void LogbookElement::addRow(int index, const std::string& key) {
  gui::IGUIEnvironment* environment = Environment;
  // Counts as the shown numbers do: index 0 is row #1 and gets the odd look, index 1 is row #2 and
  // gets the even one.
  const s32 id = (index + 1) % 2 ? kLogbookOddRowId : kLogbookEvenRowId;
  auto* row = new AggregateGUIElement(environment, kLogbookRowSpace, 1.0f, kLogbookRowSpace, 1.0f, false, true, false,
                                      {}, {}, true, id, nullptr, nullptr, kLogbookNoRect);
  rows->addSubElement(row);
  row->addSubElement(logbookText(environment, L" #" + std::to_wstring(index + 1), kLogbookNumberSpace));
  // Dereferenced without a test because the key comes straight from the entries being walked. A
  // caller with any other key would have to check it first.
  const LogbookEntry& entry = *logbook->getLogbook().find(key);
  std::vector<BeautifulGUIText*> rowCells;
  std::weak_ptr<bool> screen = alive;
  for (int field = 0; field < logbookFieldCount; ++field) {
    BeautifulGUIText* cell = logbookText(environment, cellTextOf(convertUtf8ToWString(entry[field]), true),
                                         fieldSpaces[field]);
    // The index stays right because a rebuild makes new cells with new callbacks. The tap itself
    // only opens a dialog; the rebuild that removes this cell comes later, with the dialog's
    // answer.
    cell->setLongTapCallback(
        [this, screen, index, field](IAggregatableGUIElement*) {
          if (!screen.expired() && *screen.lock()) editField(index, field);
        },
        kLogbookLongTapSecs);
    row->addSubElement(cell);
    rowCells.push_back(cell);
  }
  rowKeys.push_back(key);
  cells.push_back(rowCells);
}

void LogbookElement::addBar(AggregateGUIElement* column) {
  gui::IGUIEnvironment* environment = Environment;
  auto* bar = new AggregateGUIElement(environment, 0.1f, 1.0f, 0.1f, 1.0f, false, true, false, {}, {}, false, -1,
                                      nullptr, nullptr, kLogbookNoRect);
  column->addSubElement(bar);
  auto addButton = [&](const wchar_t* caption, f32 space, std::function<void()> action) {
    // The caption in the middle of its button, smaller where a narrow screen leaves it less room.
    auto* text = new BeautifulGUIText(caption, 0.0f, nullptr, true, true, environment, 1.0f, -1, 1.0f, nullptr,
                                      nullptr, kLogbookNoRect);
    text->setShrinkToFit(true);
    auto* button = new BeautifulGUIButton(environment, space, 1.0f, false, true, false, {text}, {}, -1, nullptr,
                                          nullptr, kLogbookNoRect);
    // The action is copied into the callback, because the click comes long after addBar() and its
    // local variables are gone.
    button->setOnClickCallback([action](IAggregatableGUIElement*) { action(); });
    bar->addSubElement(button);
  };
  // The widths before the sums, 0.03 + 0.004 + 0.083 + 0.474 + 0.1 = 0.691, equal the number
  // column's 0.03 plus the first seven field widths, 0.661. Whoever changes one piece must take
  // the difference from another.
  addButton(L"Help", 0.03f, [this] { showHelp("Logbook.hti"); });
  // A gap as between the screen's other buttons: side by side, Settings' frame ran into Help's corner.
  bar->addSubElement(logbookText(environment, L"", 0.004f));
  addButton(L"Settings", 0.083f, [this] { openSettings(); });
  // On two lines, so that it fits the screen's width before the table is scrolled.
  bar->addSubElement(logbookText(environment, cellTextOf(L"Long tap on fields to edit.\nScroll to view all fields.", false), 0.474f));
  bar->addSubElement(logbookText(environment, L" Sums:", 0.1f));
  std::string total;
  int64_t landings = 0;
  // The sums are added up from all entries at each rebuild, so no running total has to be kept in
  // step with edits, merges and deletions.
  for (const auto& [key, entry] : logbook->getLogbook().entries()) {
    total = addTimeFields(total, entry[FIELD_TOTAL_TIME]);
    landings += landingsOf(entry[FIELD_LANDINGS]);
  }
  const std::wstring texts[3] = {convertUtf8ToWString(total), convertUtf8ToWString(convertTimeToDecimalHours(total)),
                                 std::to_wstring(landings)};
  // The texts must keep the order of the three fields that start at FIELD_TOTAL_TIME, as each
  // takes its column's width; getSum() uses the same index.
  for (int i = 0; i < 3; ++i) {
    sums.push_back(logbookText(environment, cellTextOf(texts[i], true), fieldSpaces[FIELD_TOTAL_TIME + i]));
    bar->addSubElement(sums.back());
  }
}

int LogbookElement::getSelectedRow() const { return rows ? rows->getSingleSelected(nullptr) : -1; }

// Activates one row and deactivates the others. A number that matches no row, such as -1, clears
// the selection.
void LogbookElement::selectRow(int row) {
  if (!rows) return;
  for (u32 i = 0; i < rows->getSubElementCount(); ++i)
    rows->getSubElement(i)->setActive(static_cast<int>(i) == row, true);
}

// The text comes with the blanks that cellTextOf() put around it: 12 landings read " 12 ". An
// index out of range gives an empty text.
std::wstring LogbookElement::getSum(int i) const {
  return i >= 0 && i < static_cast<int>(sums.size()) ? sums[i]->getText() : L"";
}

std::wstring LogbookElement::getCellText(int row, int field) const {
  if (row < 0 || row >= getRowCount() || field < 0 || field >= logbookFieldCount) return L"";
  return cells[row][field]->getText();
}

// Does nothing for a row that is not in the table. The field must be a valid field number, as it
// indexes the entry and the kinds.
void LogbookElement::editField(int row, int field) {
  if (row < 0 || row >= getRowCount()) return;
  // The dialog's callback keeps the key and not the row, because the rows may be renumbered before
  // the user answers.
  const std::string key = rowKeys[row];
  const LogbookEntry* entry = logbook->getLogbook().find(key);
  if (!entry) return;
  const std::wstring prompt = L"Please enter the " + logbookFields::singleLineLabel(field) + L" for logbook entry #" +
                              std::to_wstring(row + 1);
  std::weak_ptr<bool> screen = alive;
  auto* dialog = new EditBoxDialog(
      [this, screen, key, field](EditBoxDialog*, const wchar_t* text, bool ok) {
        if (ok && text && !screen.expired() && *screen.lock()) applyFieldEdit(key, field, text);
      },
      context->getIrrlichtDevice(), prompt.c_str(), L"OK", L"Cancel", convertUtf8ToWString((*entry)[field]).c_str(),
      true, false, L'*', nullptr);
  const int kind = logbookFields::kinds[field];
  if (kind == KIND_MULTILINE) dialog->enableMultLineEditing(2.0f);
  const s32 input = kind == KIND_MULTILINE ? kInputMultiLine
                    : kind == KIND_TEXT    ? kInputText
                    : kind == KIND_INTEGER ? kInputInteger
                    : kind == KIND_DECIMAL ? kInputDecimal
                                           : 0;
  // Other kinds give 0 and leave the box's id alone. The id only guides the input; whether the
  // value fits is decided in applyFieldEdit().
  if (input && dialog->getEditBox()) dialog->getEditBox()->setID(input);
}

bool LogbookElement::applyFieldEdit(const std::string& key, int field, const std::wstring& value) {
  // Looked up again, since the entry may have been deleted or moved to another key while the
  // dialog was open.
  const LogbookEntry* found = logbook->getLogbook().find(key);
  if (!found) return false;
  const std::string text = convertWStringToUtf8String(value);
  const int kind = logbookFields::kinds[field];
  if (!logbookFields::matchesKind(kind, text)) {
    tell(L"Error: Value does not match the required format:\n" + std::wstring(logbookFields::hints[kind]));
    return false;
  }
  // The change is made on a copy, so the stored entry stays whole until replace() takes the new
  // one under the old key.
  LogbookEntry entry = *found;
  entry[field] = text;
  // Only these fields trigger the recalculation. The total time is not among them, so a total
  // typed by hand is stored as typed.
  if (field == FIELD_DATE || field == FIELD_DEPARTURE_TIME || field == FIELD_ARRIVAL_TIME || field == FIELD_LANDINGS)
    recalculateTotalTime(entry);
  // A new date or departure time moves the flight to its new place; a flight that has them already stays.
  logbook->getLogbook().replace(key, entry);
  logbook->save();
  recalculateGUI();
  return true;
}

void LogbookElement::tell(const std::wstring& text) {
  // The GUI root owns the box.
  openBox = new CMBox(context->getIrrlichtDevice(), text, 0.75f, 0.75f, L"OK", nullptr, -1, -1, true,
                      gui::EGUIA_CENTER, gui::EGUIA_CENTER);
}

void LogbookElement::ask(const std::wstring& text, std::function<void()> onYes) {
  openBox = new CMBox(context->getIrrlichtDevice(), text, 0.9f, 0.9f, L"Yes", L"No", -1, -1, true, gui::EGUIA_CENTER,
                      gui::EGUIA_CENTER);
  std::weak_ptr<bool> screen = alive;
  // The flag is tested here for all questions, which is why the actions given to ask() may use the
  // screen without a test of their own.
  openBox->setPositiveCallback([screen, onYes] {
    if (!screen.expired() && *screen.lock()) onYes();
  });
}

// To be called after the logbook's entries were changed directly: writes them out, then rebuilds
// the table from them.
void LogbookElement::changed() {
  logbook->save();
  recalculateGUI();
}

void LogbookElement::askToDelete() {
  const int row = getSelectedRow();
  if (row < 0) return tell(L"No entry selected.");
  // Taken now, so that Yes deletes the flight the question named even if the rows have shifted
  // since.
  const std::string key = rowKeys[row];
  ask(L"Do you really want to delete the selected entry #" + std::to_wstring(row + 1) + L"?\nThis can not be undone.",
      [this, key] {
        logbook->getLogbook().remove(key);
        changed();
      });
}

void LogbookElement::askToMerge(bool up) {
  const int row = getSelectedRow();
  // With an empty table a merge downwards passes this test and is answered by the one for a
  // missing entry below.
  if (row < 0 && (up || getRowCount() > 0)) return tell(L"No entry selected.");
  if (up && row == 0) return tell(L"No entry above the selected.");
  if (!up && (row < 0 || row + 1 >= getRowCount())) return tell(L"No entry below the selected.");
  // For row 2 merged upwards, other is 1: the question names #3 and #2, and merge() gets 1 and 2,
  // the upper row first whichever way was chosen.
  const int other = up ? row - 1 : row + 1;
  ask(L"Do you really want to merge entry #" + std::to_wstring(row + 1) + L" with entry #" +
          std::to_wstring(other + 1) + L"?\nThis can not be undone.",
      [this, row, other] { merge(std::min(row, other), std::max(row, other)); });
}

void LogbookElement::merge(int upper, int lower) {
  // Testing the outer ends is enough as long as upper is the smaller number, which callers must
  // see to.
  if (upper < 0 || lower >= getRowCount()) return;
  // Only a successful merge saves and rebuilds; a refused one leaves the table as it is and names
  // the first three fields as those that must agree.
  if (logbook->merge(rowKeys[upper], rowKeys[lower])) return changed();
  tell(L"Error while merging #" + std::to_wstring(upper + 1) + L" with #" + std::to_wstring(lower + 1) +
       L".\nThe following fields must be equal for a successful merge:\n" + logbookFields::singleLineLabel(0) +
       L", " + logbookFields::singleLineLabel(1) + L" and " + logbookFields::singleLineLabel(2));
}

void LogbookElement::askToDeleteAll() {
  ask(L"Do you really want to delete the whole logbook?\nThis can not be undone. Perhaps create a backup first?",
      [this] {
        logbook->getLogbook().clear();
        changed();
      });
}

void LogbookElement::addFlight() {
  // Ends a log that may be running, so that the start and stop that follow at once form a flight
  // of their own.
  logbook->stopLogging(true, nullptr);
  logbook->startLogging(false, nullptr);
  logbook->stopLogging(false, nullptr);
  recalculateGUI();
}

void LogbookElement::toggleLogging() {
  if (logbook->isLogging())
    logbook->stopLogging(true, nullptr);
  else
    logbook->startLogging(true, nullptr);
  // After the switch, because the caption is taken from the manager's new state.
  updateStartStopButton();
  recalculateGUI();
}

void LogbookElement::chooseFile(bool save) {
  std::weak_ptr<bool> screen = alive;
  createItemSelectElement(
      context->getIrrlichtDevice(), context->getDrawer(), context->getPath("Logs/logbook.csv"), 3, 2, 4, 11, save,
      [this, screen](IItemSelectCallback::Action action, IItemOrganizer::Item*, const std::string& path,
                     ItemSelectElement*, IItemOrganizer*) {
        // The chooser may outlast the screen, so the flag comes before anything else. Actions
        // other than SAVE and OPEN change nothing.
        if (screen.expired() || !*screen.lock()) return;
        if (action == IItemSelectCallback::SAVE) exportTo(path);
        if (action == IItemSelectCallback::OPEN) importFrom(path);
      },
      context->skin ? context->skin->getIconSource() : nullptr, 0.98f, 0.98f, nullptr, true,
      ItemSelectElement::makeFilter(".*\\.csv"));
}

void LogbookElement::exportTo(std::string path) {
  // Searching for a slash too keeps a dot in a folder's name from passing as an extension:
  // "a.b/flights" becomes "a.b/flights.csv". "my.log" becomes "my.log.csv", and as case counts,
  // "x.CSV" becomes "x.CSV.csv".
  const size_t dot = path.find_last_of("./");
  if (dot == std::string::npos || path[dot] != '.' || path.substr(dot + 1) != "csv") path += ".csv";
  const std::wstring where = convertUtf8ToWString(path);
  tell(logbook->exportCSVToFile(path) ? L"Successfully saved to:\n\n" + where : L"Error while writing to:\n\n" + where);
}

void LogbookElement::importFrom(const std::string& path) {
  // A failed import ends here with a message, without saving or rebuilding.
  if (!logbook->importCSVFromFile(path, true)) return tell(L"Error opening:\n\n" + convertUtf8ToWString(path));
  changed();
}

void LogbookElement::openSettings() {
  std::weak_ptr<bool> screen = alive;
  settingsForm = std::make_unique<LogbookSettingsForm>(context, [this, screen] {
    if (screen.expired() || !*screen.lock()) return;
    // The form edits the manager's own settings, so they are first taken over from there and then
    // written to disk.
    logbook->reloadCfgSettings();
    logbook->saveCfg();
  });
  settingsForm->edit(&logbook->getCfg());
}

void LogbookElement::processEvent(const SEvent& event) {
  if (settingsForm && settingsForm->isVisible()) settingsForm->processEvent(event);
}

void LogbookElement::close() {
  // Reset before remove(), which may delete this object when nobody else holds a reference; no
  // member may be touched after it.
  closeRequested = false;
  remove();
}

void LogbookElement::onButton(gui::IGUIElement* button) {
  // An id the layout lacks gives null and matches no button that was clicked. Help and Settings
  // are not listed, since they carry callbacks of their own.
  if (button == getElement("bclose")) return close();
  if (button == getElement("bexport")) return chooseFile(true);
  if (button == getElement("bimport")) return chooseFile(false);
  if (button == getElement("badd")) return addFlight();
  if (button == getElement("bdelete")) return askToDelete();
  if (button == getElement("bmergeup")) return askToMerge(true);
  if (button == getElement("bmergedown")) return askToMerge(false);
  if (button == getElement("bdeleteall")) return askToDeleteAll();
  if (button == getElement("bstart")) return toggleLogging();
}

bool LogbookElement::OnEvent(const SEvent& event) {
  // The closing that OnPostRender() asked for happens here, and the event that brings it about is
  // used up.
  if (closeRequested) {
    close();
    return true;
  }
  if (event.EventType != EET_GUI_EVENT) return gui::IGUIElement::OnEvent(event);
  if (event.GUIEvent.EventType == gui::EGET_BUTTON_CLICKED) {
    grab();  // a button may close the screen
    onButton(event.GUIEvent.Caller);
    drop();
    return true;
  }
  if (event.GUIEvent.EventType == gui::EGET_COMBO_BOX_CHANGED && event.GUIEvent.Caller == getElement("cmode")) {
    const s32 mode = static_cast<gui::IGUIComboBox*>(event.GUIEvent.Caller)->getSelected();
    // A selection of neither mode, such as -1 for none, leaves the logging mode unchanged.
    if (mode == LogbookManager::AUTOMATIC || mode == LogbookManager::MANUAL) logbook->setLogMode(mode);
    updateStartStopButton();
    return true;
  }
  return gui::IGUIElement::OnEvent(event);
}

void LogbookElement::OnPostRender(u32 timeMs) {
  // Only marks the screen: removing it now would change the parent's list of children while the
  // parent is walking through it.
  if (context->getIrrlichtDevice()->getVideoDriver()->getScreenSize() != builtFor) closeRequested = true;
  gui::IGUIElement::OnPostRender(timeMs);
}

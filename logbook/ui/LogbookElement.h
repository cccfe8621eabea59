#ifndef VANTREL_LOGBOOKELEMENT_H
#define VANTREL_LOGBOOKELEMENT_H

#include <IGUIElement.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AggregateGUIElement;
class BeautifulGUIText;
class CMBox;
class Context;
class GUI;
class IniFile;
class LogbookManager;
class LogbookSettingsForm;

// The full-screen logbook: every flight as a row of a table that scrolls both ways, any field
// edited by a long tap (dates, times and numbers checked), flights added, deleted and merged, the
// whole logbook deleted, CSV files imported and exported, the logging mode, a flight started and
// stopped by hand, the thresholds of automatic logging and the help page. Every change is saved at
// once. It holds no flights of its own and builds its table anew from the logbook after a change.
// The GUI root owns it; it removes itself on Close and after a change of the screen size.
class LogbookElement : public irr::gui::IGUIElement {
 public:
  // showHelp loads the page into the manual and shows it.
  LogbookElement(Context* context, LogbookManager* logbook, std::function<void(const std::string&)> showHelp);
  ~LogbookElement() override;

  bool OnEvent(const irr::SEvent& event) override;
  void OnPostRender(irr::u32 timeMs) override;
  // Every event of the main loop, for the settings form while it is open.
  void processEvent(const irr::SEvent& event);

  void recalculateGUI();
  void updateStartStopButton();
  // Merges two rows, the upper (earlier) first; tells the user when the flights differ.
  void merge(int upper, int lower);

  // What the screen's parts do, as the pilot reaches them.
  // Opens the field editor of the row's flight, as a long tap on the cell does.
  void editField(int row, int field);
  // The editor's Ok: false, changing nothing, when the value does not fit the field.
  bool applyFieldEdit(const std::string& key, int field, const std::wstring& value);
  // The file chooser's answers.
  void exportTo(std::string path);
  void importFrom(const std::string& path);
  void openSettings();

  irr::gui::IGUIElement* getElement(const std::string& id) const;
  int getRowCount() const { return static_cast<int>(rowKeys.size()); }
  // -1 for none.
  int getSelectedRow() const;
  void selectRow(int row);
  // The three sums under the table: total time, decimal hours, landings.
  std::wstring getSum(int i) const;
  std::wstring getCellText(int row, int field) const;
  // The question or message box opened last; valid until it is answered.
  CMBox* getOpenBox() const { return openBox; }
  LogbookSettingsForm* getSettingsForm() const { return settingsForm.get(); }

  // Column widths as shares of the table's width.
  static const float fieldSpaces[11];

 private:
  void build();
  void onButton(irr::gui::IGUIElement* button);
  void addHeader(AggregateGUIElement* column);
  void addRow(int index, const std::string& key);
  void addBar(AggregateGUIElement* column);
  void askToDelete();
  void askToMerge(bool up);
  void askToDeleteAll();
  void addFlight();
  void toggleLogging();
  void chooseFile(bool save);
  void close();
  // A message box with OK, or a question with Yes and No whose Yes runs onYes.
  void tell(const std::wstring& text);
  void ask(const std::wstring& text, std::function<void()> onYes);
  void changed();

  Context* context;
  LogbookManager* logbook;
  std::function<void(const std::string&)> showHelp;
  irr::gui::IGUIElement* window = nullptr;
  std::unique_ptr<IniFile> layoutFile;
  std::unique_ptr<GUI> layout;
  AggregateGUIElement* table = nullptr;
  AggregateGUIElement* rows = nullptr;
  std::vector<std::string> rowKeys;
  std::vector<std::vector<BeautifulGUIText*>> cells;
  std::vector<BeautifulGUIText*> sums;
  CMBox* openBox = nullptr;
  std::unique_ptr<LogbookSettingsForm> settingsForm;
  irr::core::dimension2du builtFor;
  bool closeRequested = false;
  // Answers of dialogs that outlive the screen find it gone.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

#endif

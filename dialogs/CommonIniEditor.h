#ifndef VANTREL_COMMONINIEDITOR_H
#define VANTREL_COMMONINIEDITOR_H

#include "ColorSelector.h"
#include "SetupValueType.h"

#include <IEventReceiver.h>
#include <SColor.h>
#include <rect.h>

#include <string>
#include <vector>

class AggregateGUIElement;
class ICommonAppContext;
class IIniEditorCustomization;
class IniFile;

namespace irr {
namespace gui {
class IGUIButton;
class IGUIElement;
class IGUIEnvironment;
class IGUIWindow;
}  // namespace gui
namespace video {
class IVideoDriver;
}
}  // namespace irr

// The one settings form: it edits one section of an ini file with rows described by a setup
// descriptor (key, label, default, value type), each with an editor of its type, in a full-screen
// window with Cancel, Help and Ok. Typed numbers are checked as they are typed; Ok writes every row
// into the section, Cancel writes nothing (a colour confirmed in the picker is stored at once).
// The form never saves the file. The owner feeds it the events of its loop.
class CommonIniEditor {
 public:
  using ValueType = SetupValueType::Value;

  // helpPage: null for no Help button.
  CommonIniEditor(ICommonAppContext* context, std::string section, const std::wstring& descriptor,
                  IIniEditorCustomization* customization, const char* helpPage);
  // The rows from parallel arrays (allocated with new[]; the form takes all four).
  CommonIniEditor(ICommonAppContext* context, std::string section, int rowCount, std::string* keys,
                  std::string* labels, std::string* defaults, ValueType* types, IIniEditorCustomization* customization,
                  const char* helpPage);
  virtual ~CommonIniEditor();
  CommonIniEditor(const CommonIniEditor&) = delete;
  CommonIniEditor& operator=(const CommonIniEditor&) = delete;

  virtual void setSection(std::string newSection) { section = std::move(newSection); }
  // The section the form edits, or opens at the next edit.
  const std::string& getSection() const { return section; }
  // Whether the text may stand in an edit box of the type while it is typed.
  virtual bool isCorrectType(std::wstring text, ValueType type);
  // Opens the form on the file and returns at once.
  virtual void edit(IniFile* file);
  virtual void processEvent(const irr::SEvent& event);
  virtual bool isVisible();
  virtual bool lastSuccess() { return successFlag; }
  // Draws the colour picker while it is open; once per frame after the GUI.
  virtual void render();
  // Closes without writing anything.
  virtual void cancelEdit();
  virtual irr::gui::IGUIEnvironment* getGUIEnvironment() { return guiEnvironment; }
  virtual irr::video::IVideoDriver* getVideoDriver() { return videoDriver; }
  virtual ICommonAppContext* getContext() { return context; }
  virtual irr::gui::IGUIWindow* getWindow() { return window; }
  virtual void OnCancel() {}
  virtual void OnSuccess() {}

  int getRowCount() const { return static_cast<int>(keys.size()); }
  ValueType getType(int row) const { return types[static_cast<size_t>(row)]; }
  const std::string& getKey(int row) const { return keys[static_cast<size_t>(row)]; }
  // The element that edits the row while the form is open: the engine edit box, the check box, the
  // text, the engine list box or the colour button.
  irr::gui::IGUIElement* getRowElement(int row) const { return rowElements[static_cast<size_t>(row)]; }
  const std::wstring& getValue(int row) const { return values[static_cast<size_t>(row)]; }
  AggregateGUIElement* getContentRoot() const { return contentRoot; }
  irr::gui::IGUIButton* getOkButton() const { return okButton; }
  irr::gui::IGUIButton* getCancelButton() const { return cancelButton; }
  irr::gui::IGUIButton* getHelpButton() const { return helpButton; }
  ColorSelector& getColorSelector() { return colorSelector; }
  // The colour of a colour row from the file and its default, as the picker starts with it.
  irr::video::SColor getRowColor(int row) const;

 protected:
  void init(const char* helpPage);
  void createGUI();
  void removeGUI();

 private:
  void loadValue(size_t row);
  void commit();
  std::string committedValue(size_t row) const;
  void storeColor(size_t row, irr::video::SColor color);
  void onEditBoxChanged(irr::gui::IGUIElement* caller);
  void onButtonClicked(irr::gui::IGUIElement* caller);
  // The wheel over the rows scrolls them; over a list of choices it scrolls the list.
  void onWheel(const irr::SEvent& event);
  void setRowsEnabled(bool enabled);
  void close(bool success);
  irr::gui::IGUIElement* addRow(size_t row, AggregateGUIElement* column, irr::f32 f, irr::s32 labelWidth);
  // The space of a row showing the wrapped text: at least least, and as high as its lines.
  irr::f32 rowSpace(const std::wstring& wrapped, irr::f32 least) const;

  ICommonAppContext* context;
  IIniEditorCustomization* customization;
  std::string section;
  std::vector<std::string> keys;
  std::vector<std::wstring> labels;
  std::vector<std::string> defaults;
  std::vector<ValueType> types;
  std::vector<std::wstring> values;
  bool successFlag = false;
  int colourRow = -1;
  std::string helpPage;
  IniFile* iniFile = nullptr;
  irr::gui::IGUIEnvironment* guiEnvironment = nullptr;
  irr::video::IVideoDriver* videoDriver = nullptr;
  irr::core::rect<irr::s32> windowRect;
  irr::core::rect<irr::s32> contentRect;
  irr::gui::IGUIWindow* window = nullptr;
  irr::gui::IGUIButton* cancelButton = nullptr;
  irr::gui::IGUIButton* helpButton = nullptr;
  irr::gui::IGUIButton* okButton = nullptr;
  AggregateGUIElement* contentRoot = nullptr;
  // The scrolling column of the rows, a child of contentRoot.
  AggregateGUIElement* rowColumn = nullptr;
  std::vector<irr::gui::IGUIElement*> rowElements;
  ColorSelector colorSelector;
};

#endif

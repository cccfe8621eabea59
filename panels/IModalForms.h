#ifndef VANTREL_IMODALFORMS_H
#define VANTREL_IMODALFORMS_H

#include <string>

class IManualView;
class IniEditor;
class IniFile;

// The modal work the panel framework runs for the screens and the panels: options forms, the panel
// layout editor, and the offline manual.
class IModalForms {
 public:
  // A modal options form for the section, built from a setup descriptor; true when confirmed.
  virtual bool runIniSetup(IniFile* ini, const std::string& section, const std::wstring& descriptor) = 0;
  // Runs a settings form opened with edit() modally until it closes. True when confirmed.
  virtual bool runIniEditor(IniEditor& editor) = 0;
  // The panel layout editor; true when the user confirmed a new layout.
  virtual bool selectPanelSettings() = 0;
  // The manual's help-page view; null when there is none. A component loads its page into it,
  // shows the manual, and may wait until the user closes it.
  virtual IManualView* getManualView() const = 0;
  virtual void setManualVisible() = 0;
  virtual bool isManualVisible() const = 0;
  virtual void blockForManualExit() = 0;
  // A markup page of media/amlDoc/ in its own box.
  virtual void gotoAMLManualPage(const std::string& page) const = 0;

 protected:
  ~IModalForms() = default;
};

#endif

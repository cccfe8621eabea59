#ifndef VANTREL_CUSTOMELEMENTDIALOG_H
#define VANTREL_CUSTOMELEMENTDIALOG_H

#include "ChartRenderServices.h"
#include "IniFile.h"

#include <IEventReceiver.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CommonIniEditor;
class Context;
class IChart;

// The modal dialog in which the user creates or changes one custom element: settings forms over
// the element's ini form, one open at a time, each confirmation leading to the next form of the
// chain until the last stores the element in the navigation database and tells the panels.
// Cancelling any form, a screen change (pending or applied) or the end of the program ends the
// dialog at once without storing anything, whatever was confirmed before. Main thread only.
class CustomElementDialog {
 public:
  // What follows a confirmed form: another form, which the step has opened, or the storing.
  enum Next { NEXT_FORM_OPENED, STORE };
  using Step = std::function<Next(CommonIniEditor& confirmed)>;

  // isNew false: custom element index of chart is changed (see readElement). services: the panels'
  // notices and the sensors' step.
  CustomElementDialog(Context* context, const ChartRenderServices& services, IChart* chart, bool isNew, int index);
  ~CustomElementDialog();
  CustomElementDialog(const CustomElementDialog&) = delete;
  CustomElementDialog& operator=(const CustomElementDialog&) = delete;

  // The ini form of a changed element as the element writes itself; the database's element cache
  // is emptied afterwards. False when there is no custom element of that index to change (nothing
  // can be stored then). Nothing to read for a new element.
  bool readElement();
  IniFile& getIni() { return ini; }
  // The dialog keeps the form until it ends.
  CommonIniEditor& addForm(std::unique_ptr<CommonIniEditor> form);
  // Opens the form on a section of the ini form.
  void open(CommonIniEditor& form, const std::string& section);
  // The form last opened while it is open; null otherwise.
  CommonIniEditor* getVisibleForm() const;
  // Runs the loop around the form opened last until the dialog ends; afterConfirmation says what
  // follows each confirmation. True when the element was stored.
  bool run(const Step& afterConfirmation);

 private:
  // One event to the open form; a confirmation leads to the next form or the storing.
  void takeEvent(const irr::SEvent& event, const Step& afterConfirmation);
  bool store();
  void drawFrame() const;

  Context* context;
  ChartRenderServices services;
  IChart* chart;
  bool isNew;
  int index;
  IniFile ini;
  std::vector<std::unique_ptr<CommonIniEditor>> forms;
  CommonIniEditor* current = nullptr;
  bool stored = false;
};

#endif

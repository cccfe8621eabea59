#ifndef VANTREL_PANELMANAGERNOTICES_H
#define VANTREL_PANELMANAGERNOTICES_H

#include "IPanelMessageControl.h"
#include "IPanelNotices.h"

class PanelManager;

// The panel manager as the libraries below it see it: the sensor hub's messages and help pages,
// the dialogs' layer above the GUI and the chart's changes (IPanelNotices), and the modal forms'
// message hiding and the manual (IPanelMessageControl).
class PanelManagerNotices : public IPanelNotices, public IPanelMessageControl {
 public:
  explicit PanelManagerNotices(PanelManager* panels) : panels(panels) {}

  void setMessage(const void* owner, const std::wstring& text, int colour, int durationMs) override;
  void removeMessage(const void* owner) override;
  void onSensorsChanged() override;
  // While the manual is open it takes every event.
  bool processEvent(const irr::SEvent& event) override;
  void showHelpPage(const std::string& file) override;
  void renderAfterGUI() override;
  void onChartChanged() override;

  void modalFormOpened() override;
  void modalFormClosed() override;
  void showManualPage(const std::string& page) override { showHelpPage(page); }

 private:
  PanelManager* panels;
  int openForms = 0;
  // Whether the messages were hidden when the first of the open forms opened.
  bool hiddenBeforeForms = false;
};

#endif

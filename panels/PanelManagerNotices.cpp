#include "PanelManagerNotices.h"

#include "IManualView.h"
#include "PanelManager.h"

// The owner key only tells messages apart; it is never written through.
void PanelManagerNotices::setMessage(const void* owner, const std::wstring& text, int colour, int durationMs) {
  panels->setMessage(const_cast<void*>(owner), text, static_cast<PanelManager::MESSAGECOLOR>(colour), durationMs);
}

void PanelManagerNotices::removeMessage(const void* owner) { panels->removeMessage(const_cast<void*>(owner)); }

void PanelManagerNotices::onSensorsChanged() { panels->OnSensorChanged(); }

bool PanelManagerNotices::processEvent(const irr::SEvent& event) {
  if (!panels->isManualVisible()) return false;
  panels->processEvent(event);
  return true;
}

void PanelManagerNotices::showHelpPage(const std::string& file) {
  if (!panels->manualView) return;
  panels->manualView->gotoFile(file);
  panels->setManualVisible();
  panels->blockForManualExit();
}

void PanelManagerNotices::renderAfterGUI() { panels->RenderAfterGUI(); }

void PanelManagerNotices::onChartChanged() { panels->OnChartChanged(); }

void PanelManagerNotices::modalFormOpened() {
  if (openForms++ == 0) hiddenBeforeForms = panels->areMessagesBlocked();
  panels->setMessagesBlocked(true);
}

// A closing without an opening (a form opened before the panels existed) changes nothing.
void PanelManagerNotices::modalFormClosed() {
  if (openForms == 0) return;
  if (--openForms == 0) panels->setMessagesBlocked(hiddenBeforeForms);
}

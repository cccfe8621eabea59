/*
 * Passes notices from the libraries below on to the panel manager's message area, broadcast, forms
 * and event handling. The calls go straight through, apart from two that depend on the manual and
 * the pair for modal forms. That pair counts the open forms, so that nested ones hide the messages
 * once and the last closing restores the earlier state.
 */
#include "PanelManagerNotices.h"

#include "IManualView.h"
#include "PanelManager.h"

// The owner key only tells messages apart; it is never written through.
void PanelManagerNotices::setMessage(const void* owner, const std::wstring& text, int colour, int durationMs) {
  panels->getMessageArea().setMessage(const_cast<void*>(owner), text, static_cast<IPanelMessages::MESSAGECOLOR>(colour),
                                      durationMs);
}

void PanelManagerNotices::removeMessage(const void* owner) {
  panels->getMessageArea().removeMessage(const_cast<void*>(owner));
}

void PanelManagerNotices::onSensorsChanged() { panels->getBroadcast().OnSensorChanged(); }

bool PanelManagerNotices::processEvent(const irr::SEvent& event) {
  if (!panels->getForms().isManualVisible()) return false;
  panels->processEvent(event);
  return true;
}

void PanelManagerNotices::showHelpPage(const std::string& file) {
  PanelForms& forms = panels->getForms();
  if (!forms.getManualView()) return;
  forms.getManualView()->gotoFile(file);
  forms.setManualVisible();
  forms.blockForManualExit();
}

void PanelManagerNotices::renderAfterGUI() { panels->RenderAfterGUI(); }

void PanelManagerNotices::onChartChanged() { panels->getBroadcast().OnChartChanged(); }

void PanelManagerNotices::modalFormOpened() {
  // Only the first opening reads the state; a nested form would read the true set just below.
  if (openForms++ == 0) hiddenBeforeForms = panels->getMessageArea().areMessagesBlocked();
  panels->getMessageArea().setMessagesBlocked(true);
}

// A closing without an opening (a form opened before the panels existed) changes nothing.
void PanelManagerNotices::modalFormClosed() {
  if (openForms == 0) return;
  if (--openForms == 0) panels->getMessageArea().setMessagesBlocked(hiddenBeforeForms);
}

/*
 * Forwards procedure warnings to the panel message area and drops them silently while there is
 * none.
 */
#include "PanelPilotMessages.h"

#include "IPanelMessages.h"

namespace {

// A message of this duration stays until its owner removes it.
constexpr int UNTIL_REMOVED = -1;

}  // namespace

void PanelPilotMessages::showUntilRemoved(const void* owner, const std::string& text) {
  showFor(owner, text, UNTIL_REMOVED);
}

void PanelPilotMessages::showFor(const void* owner, const std::string& text, int durationMs) {
  if (IPanelMessages* area = messages ? messages() : nullptr) {
    // The owner pointer is what remove later passes to withdraw the message, so both calls need
    // the same address.
    area->setMessage(const_cast<void*>(owner), text, IPanelMessages::RED, durationMs);
  }
}

void PanelPilotMessages::remove(const void* owner) {
  if (IPanelMessages* area = messages ? messages() : nullptr) area->removeMessage(const_cast<void*>(owner));
}

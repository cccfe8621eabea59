#include "PilotQuestionBox.h"

#include "CMBox.h"

#include <memory>

void PilotQuestionBox::ask(const std::wstring& text, const std::wstring& yes, const std::wstring& no,
                           std::function<void(bool)> answer) {
  // The box belongs to the GUI tree and removes itself when closed.
  auto* box = new CMBox(device, text, 0.75f, 0.75f, yes.c_str(), no.c_str(), -1, -1, true, irr::gui::EGUIA_CENTER,
                        irr::gui::EGUIA_CENTER);
  auto shared = std::make_shared<std::function<void(bool)>>(std::move(answer));
  box->setPositiveCallback([shared] { (*shared)(true); });
  box->setNegativeCallback([shared] { (*shared)(false); });
}

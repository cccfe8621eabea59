#include "RateMeGUIElement.h"

#include "CMBox.h"
#include "ConstantLanguagePhrases.h"
#include "EditBoxDialog.h"
#include "utf8.h"

#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

namespace {

// The element id the feedback text field carries.
constexpr irr::s32 kFeedbackEditId = -5;

irr::core::recti wholeScreenOf(irr::IrrlichtDevice* device) {
  const irr::core::dimension2du screen = device->getVideoDriver()->getScreenSize();
  return irr::core::recti(0, 0, static_cast<irr::s32>(screen.Width), static_cast<irr::s32>(screen.Height));
}

}  // namespace

const ILanguagePhrases& RateMeGUIElement::defaultPhrases() {
  static const ConstantLanguagePhrases phrases({
      {L"RateMeGUIElement::LIKE", L"Do you enjoy this application?"},
      {L"RateMeGUIElement::YES", L"Yes"},
      {L"RateMeGUIElement::NO", L"No"},
      {L"RateMeGUIElement::CANCEL", L"Cancel"},
      {L"RateMeGUIElement::SEND", L"Send"},
      {L"RateMeGUIElement::RATE_NOW", L"Rate Now"},
      {L"RateMeGUIElement::RATE", L"Do you have a minute to rate this application? Thank you for your support!"},
      {L"RateMeGUIElement::FEEDBACK",
       L"Please send feedback directly to the developers to influence future development according to your needs:"},
      {L"RateMeGUIElement::SEND_ERROR", L"Error while sending feedback. Please check your internet connection."},
      {L"RateMeGUIElement::SEND_SUCCESS", L"Feedback successfully sent. Thank you for your feedback."},
      {L"RateMeGUIElement::FEEDBACK_TOO_SHORT", L"Feedback too short (less than 10 characters)."},
  });
  return phrases;
}

RateMeGUIElement::RateMeGUIElement(irr::IrrlichtDevice* device, RateCallback rate, SendFeedbackCallback send,
                                   RateMeManager* manager)
    : irr::gui::IGUIElement(irr::gui::EGUIET_ELEMENT, device->getGUIEnvironment(),
                            device->getGUIEnvironment()->getRootGUIElement(), -1, wholeScreenOf(device)),
      device(device),
      rateCallback(std::move(rate)),
      sendFeedbackCallback(std::move(send)),
      phrases(&defaultPhrases()),
      manager(manager) {
  // The root holds the element from here on.
  drop();
}

RateMeGUIElement::~RateMeGUIElement() = default;

RateMeGUIElement* RateMeGUIElement::open(irr::IrrlichtDevice* device, const RateCallback& rateCallback,
                                         const SendFeedbackCallback& sendFeedbackCallback, RateMeManager& manager,
                                         const ILanguagePhrases* phrases, RateMeManager::Prompt start) {
  auto* element = new RateMeGUIElement(device, rateCallback, sendFeedbackCallback, &manager);
  if (phrases) element->setPhrases(phrases);
  if (start == RateMeManager::RATING_QUESTION) {
    element->showLikeQuestion();
  } else {
    element->startFeedbackBox(element->phrases, L"");
  }
  return element;
}

std::wstring RateMeGUIElement::phrase(const wchar_t* key) const {
  return phrases->getPhrase(key, &defaultPhrases());
}

CMBox* RateMeGUIElement::addBox(const std::wstring& text, const std::wstring& positive, const wchar_t* negative,
                                float ratio) {
  CMBox* box = new CMBox(device, text, ratio, ratio, positive.c_str(), negative, -1, -1, true,
                         irr::gui::EGUIA_UPPERLEFT, irr::gui::EGUIA_UPPERLEFT);
  addChild(box);
  return box;
}

void RateMeGUIElement::showLikeQuestion() {
  const std::wstring no = phrase(L"RateMeGUIElement::NO");
  likeBox = addBox(phrase(L"RateMeGUIElement::LIKE"), phrase(L"RateMeGUIElement::YES"), no.c_str(), 0.9f);
}

void RateMeGUIElement::startFeedbackBox(const ILanguagePhrases* given, const wchar_t* text) {
  phrases = given;
  const irr::core::recti screen = wholeScreenOf(device);
  irr::core::recti upperHalf(0, 0, screen.getWidth(), screen.getHeight() / 2);
  const std::wstring prompt = phrase(L"RateMeGUIElement::FEEDBACK");
  const std::wstring send = phrase(L"RateMeGUIElement::SEND");
  const std::wstring cancel = phrase(L"RateMeGUIElement::CANCEL");
  auto* dialog = new EditBoxDialog(
      [this](EditBoxDialog*, const wchar_t* entered, bool confirmed) { answerFeedback(entered, confirmed); }, device,
      prompt.c_str(), send.c_str(), cancel.c_str(), text, true, false, L'\u00b7', &upperHalf);
  addChild(dialog);
  dialog->enableMultLineEditing(1.3f);
  dialog->getEditBox()->setID(kFeedbackEditId);
}

void RateMeGUIElement::answerFeedback(const std::wstring& text, bool confirmed) {
  if (!confirmed) {
    end();
    return;
  }
  if (text.size() < kShortestFeedback) {
    startFeedbackBox(phrases, text.c_str());
    addBox(phrase(L"RateMeGUIElement::FEEDBACK_TOO_SHORT"), L"OK", nullptr, 0.75f);
    return;
  }
  if (sendFeedbackCallback && sendFeedbackCallback(convertWStringToUtf8String(text))) {
    resultBox = addBox(phrase(L"RateMeGUIElement::SEND_SUCCESS"), L"OK", nullptr, 0.75f);
    return;
  }
  startFeedbackBox(phrases, text.c_str());
  addBox(phrase(L"RateMeGUIElement::SEND_ERROR"), L"OK", nullptr, 0.75f);
}

void RateMeGUIElement::end() { remove(); }

bool RateMeGUIElement::OnEvent(const irr::SEvent& event) {
  const bool answer = event.EventType == irr::EET_GUI_EVENT &&
                      (event.GUIEvent.EventType == irr::gui::EGET_MESSAGEBOX_YES ||
                       event.GUIEvent.EventType == irr::gui::EGET_MESSAGEBOX_NO);
  const irr::gui::IGUIElement* caller = answer ? event.GUIEvent.Caller : nullptr;
  const bool yes = answer && event.GUIEvent.EventType == irr::gui::EGET_MESSAGEBOX_YES;
  if (caller && caller == likeBox) {
    likeBox = nullptr;
    if (yes) {
      const std::wstring cancel = phrase(L"RateMeGUIElement::CANCEL");
      rateBox = addBox(phrase(L"RateMeGUIElement::RATE"), phrase(L"RateMeGUIElement::RATE_NOW"), cancel.c_str(), 0.9f);
    } else {
      if (manager) manager->setAskMeLater();
      startFeedbackBox(phrases, L"");
    }
    return true;
  }
  if (caller && caller == rateBox) {
    rateBox = nullptr;
    if (yes) {
      if (manager) manager->setDontAskAgain();
      if (rateCallback) rateCallback();
    } else if (manager) {
      manager->setAskMeLater();
    }
    startFeedbackBox(phrases, L"");
    return true;
  }
  if (caller && caller == resultBox) {
    resultBox = nullptr;
    end();
    return true;
  }
  return Parent ? Parent->OnEvent(event) : false;
}

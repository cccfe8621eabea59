#ifndef VANTREL_RATEMEGUIELEMENT_H
#define VANTREL_RATEMEGUIELEMENT_H

#include "RateMeManager.h"

#include <IGUIElement.h>

#include <functional>
#include <string>

class CMBox;
class EditBoxDialog;
class ILanguagePhrases;
namespace irr {
class IrrlichtDevice;
}

// One rating-and-feedback conversation over the whole screen: "Do you enjoy this application?",
// the invitation to rate it, and the feedback box whose text goes to the developers. The boxes are
// its children, so removing it closes all of them; it removes itself when the conversation ends.
// The texts are phrases (RateMeGUIElement::…) with English defaults.
class RateMeGUIElement : public irr::gui::IGUIElement {
 public:
  using RateCallback = std::function<void()>;
  // Sends the UTF-8 text and waits for the service; true when it was taken.
  using SendFeedbackCallback = std::function<bool(const std::string&)>;

  // The last child of the GUI root, covering the screen; the root holds it.
  RateMeGUIElement(irr::IrrlichtDevice* device, RateCallback rateCallback, SendFeedbackCallback sendFeedbackCallback,
                   RateMeManager* manager);
  ~RateMeGUIElement() override;

  // Opens a conversation for the manager at its first question or at the feedback box.
  static RateMeGUIElement* open(irr::IrrlichtDevice* device, const RateCallback& rateCallback,
                                const SendFeedbackCallback& sendFeedbackCallback, RateMeManager& manager,
                                const ILanguagePhrases* phrases, RateMeManager::Prompt start);

  void setPhrases(const ILanguagePhrases* given) { phrases = given; }
  // "Do you enjoy this application?"
  void showLikeQuestion();
  // The feedback box over the upper half of the screen, holding text.
  void startFeedbackBox(const ILanguagePhrases* phrases, const wchar_t* text);
  bool OnEvent(const irr::SEvent& event) override;

  static const ILanguagePhrases& defaultPhrases();
  // Feedback shorter than this is not sent.
  static constexpr size_t kShortestFeedback = 10;

 private:
  std::wstring phrase(const wchar_t* key) const;
  CMBox* addBox(const std::wstring& text, const std::wstring& positive, const wchar_t* negative, float ratio);
  void answerFeedback(const std::wstring& text, bool confirmed);
  void end();

  irr::IrrlichtDevice* device;
  RateCallback rateCallback;
  SendFeedbackCallback sendFeedbackCallback;
  const ILanguagePhrases* phrases;
  CMBox* likeBox = nullptr;
  CMBox* rateBox = nullptr;
  CMBox* resultBox = nullptr;
  RateMeManager* manager;
};

#endif

// The rating and feedback conversation, answered through its boxes on the NULL driver.
#include "CMBox.h"
#include "ConstantLanguagePhrases.h"
#include "EditBoxDialog.h"
#include "IniFile.h"
#include "RateMeGUIElement.h"
#include "TempDir.h"
#include "widgets/WidgetHarness.h"

#include <IGUIButton.h>
#include <IGUIEditBox.h>
#include <IGUIStaticText.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RateMeDialogTest : public WidgetTest {
 protected:
  RateMeDialogTest() : WidgetTest(1280, 720) {}

  RateMeGUIElement* open(RateMeManager::Prompt start, const ILanguagePhrases* phrases = nullptr) {
    return RateMeGUIElement::open(
        device, [this] { ++rated; },
        [this](const std::string& text) {
          sent.push_back(text);
          return sendSucceeds;
        },
        manager, phrases, start);
  }
  bool isOpen(const RateMeGUIElement* element) const {
    for (irr::gui::IGUIElement* child : ui->env->getRootGUIElement()->getChildren()) {
      if (child == element) return true;
    }
    return false;
  }
  // The element's last child of that kind: the one in front.
  template <typename Kind>
  static Kind* front(RateMeGUIElement* element) {
    Kind* found = nullptr;
    for (irr::gui::IGUIElement* child : element->getChildren()) {
      if (auto* kind = dynamic_cast<Kind*>(child)) found = kind;
    }
    return found;
  }
  static std::wstring textOf(CMBox* box) { return box ? box->getTextElement()->getText() : L"(no box)"; }
  static void answer(EditBoxDialog* dialog, const std::wstring& text, bool send) {
    ASSERT_NE(dialog, nullptr);
    dialog->getEditBox()->setText(text.c_str());
    irr::SEvent click{};
    click.EventType = irr::EET_GUI_EVENT;
    click.GUIEvent.Caller = send ? dialog->getOkButton() : dialog->getCancelButton();
    click.GUIEvent.Element = nullptr;
    click.GUIEvent.EventType = irr::gui::EGET_BUTTON_CLICKED;
    dialog->OnEvent(click);
  }
  std::string stored(const char* key) const { return IniFile(tmp.file("rateMe.ini")).get("", key); }

  TempDir tmp;
  RateMeManager manager{tmp.file("rateMe.ini"), RateMeManager::Thresholds{}, [] { return int64_t{1700000000} + 25 * 86400; },
                        nullptr};
  std::vector<std::string> sent;
  int rated = 0;
  bool sendSucceeds = true;
};

}  // namespace

TEST_F(RateMeDialogTest, NotEnjoyingAsksLaterAndACancelledFeedbackSendsNothing) {
  RateMeGUIElement* element = open(RateMeManager::RATING_QUESTION);
  CMBox* like = front<CMBox>(element);
  EXPECT_EQ(L"Do you enjoy this application?", textOf(like));
  like->OnNegative();
  EXPECT_EQ("20", stored("additionalWaitDays"));
  EditBoxDialog* feedback = front<EditBoxDialog>(element);
  ASSERT_NE(feedback, nullptr);
  EXPECT_EQ(std::wstring(), feedback->getEditBox()->getText());
  EXPECT_EQ(-5, feedback->getEditBox()->getID());
  answer(feedback, L"never mind this", false);
  EXPECT_FALSE(isOpen(element));
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(0, rated);
}

TEST_F(RateMeDialogTest, RatingNowOpensTheStoreStopsTheQuestionAndStillOffersFeedback) {
  RateMeGUIElement* element = open(RateMeManager::RATING_QUESTION);
  front<CMBox>(element)->OnPositive();
  CMBox* rate = front<CMBox>(element);
  EXPECT_EQ(L"Do you have a minute to rate this application? Thank you for your support!", textOf(rate));
  EXPECT_EQ(std::wstring(L"Rate Now"), rate->getPositiveButton()->getText());
  rate->OnPositive();
  EXPECT_EQ(1, rated);
  EXPECT_EQ("1", stored("dontAsk"));
  EXPECT_NE(nullptr, front<EditBoxDialog>(element));
  EXPECT_TRUE(isOpen(element));
}

// Ten characters, counted as characters, are enough; fewer, or a failed send, bring the box back
// with what was typed under a message; success ends the conversation with its "OK".
TEST_F(RateMeDialogTest, FeedbackIsSentOnlyWhenLongEnoughAndKeptWhenSendingFails) {
  RateMeGUIElement* element = open(RateMeManager::FEEDBACK_BOX);
  const struct {
    std::wstring text;
    bool succeeds;
    const wchar_t* message;
    size_t sentCount;
  } steps[] = {
      {L"", true, L"Feedback too short (less than 10 characters).", 0},
      {L"123456789", true, L"Feedback too short (less than 10 characters).", 0},
      {L"\u00e4\u00f6\u00fc: fl\u00fcgel", false, L"Error while sending feedback. Please check your internet connection.", 1},
  };
  for (const auto& step : steps) {
    sendSucceeds = step.succeeds;
    answer(front<EditBoxDialog>(element), step.text, true);
    EXPECT_EQ(step.message, textOf(front<CMBox>(element)));
    EXPECT_EQ(step.text, front<EditBoxDialog>(element)->getEditBox()->getText());
    EXPECT_EQ(step.sentCount, sent.size());
    front<CMBox>(element)->OnPositive();
  }
  EXPECT_EQ("\xc3\xa4\xc3\xb6\xc3\xbc: fl\xc3\xbcgel", sent.back());
  sendSucceeds = true;
  answer(front<EditBoxDialog>(element), L"works well", true);
  ASSERT_EQ(2u, sent.size());
  CMBox* result = front<CMBox>(element);
  EXPECT_EQ(L"Feedback successfully sent. Thank you for your feedback.", textOf(result));
  result->OnPositive();
  EXPECT_FALSE(isOpen(element));
}

TEST_F(RateMeDialogTest, AMissingTranslationShowsTheEnglishText) {
  const ConstantLanguagePhrases german({{L"RateMeGUIElement::YES", L"Ja"}, {L"RateMeGUIElement::NO", L"Nein"}});
  RateMeGUIElement* element = open(RateMeManager::RATING_QUESTION, &german);
  CMBox* like = front<CMBox>(element);
  EXPECT_EQ(L"Do you enjoy this application?", textOf(like));
  EXPECT_EQ(std::wstring(L"Ja"), like->getPositiveButton()->getText());
  EXPECT_EQ(std::wstring(L"Nein"), like->getNegativeButton()->getText());
}

#ifndef VANTREL_TEST_AMLTESTSUPPORT_H
#define VANTREL_TEST_AMLTESTSUPPORT_H

// An AML view on the NULL device with the program's skin and font, and a context that records the
// web pages it is asked to open.

#include "AMLGUIElement.h"
#include "BeautifulGUIText.h"
#include "Context.h"
#include "widgets/WidgetHarness.h"

#include <string>
#include <vector>

class RecordingContext : public Context {
 public:
  using Context::Context;
  void gotoURL(const std::string& address) override { urls.push_back(address); }
  std::vector<std::string> urls;
};

// Container ids of the skin: 4 a plain pane, 10 an image scroll bar.
constexpr irr::s32 amlContainerId = 4;
constexpr irr::s32 amlScrollBarId = 10;
constexpr irr::s32 amlLinkId = 4;

class AMLTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    context = std::make_unique<RecordingContext>(device);
    context->drawer = ui->skins->drawer.get();
  }
  void TearDown() override {
    ui->env->clear();
    context.reset();
    WidgetTest::TearDown();
  }

  AMLGUIElement* makeView(const std::string& folder = ".", const std::string& language = "en",
                          const AMLGUIElement::NavButtons* nav = nullptr) {
    return new AMLGUIElement(context.get(), 1.0f, 1.0f, false, amlContainerId, amlContainerId, amlScrollBarId,
                             folder, language, nav, nullptr, irr::core::rect<irr::s32>(0, 0, 1000, 800), amlLinkId,
                             nullptr);
  }
  // The page's root column.
  static AggregateGUIElement* root(AMLGUIElement* view) { return dynamic_cast<AggregateGUIElement*>(view->getContent()); }
  // The wide text of the element, or "" when it is not a text.
  static std::wstring textOf(irr::gui::IGUIElement* element) {
    auto* text = dynamic_cast<BeautifulGUIText*>(element);
    return text ? std::wstring(text->getText()) : L"<not a text>";
  }
  // The text shown in place of the page (an error or a message).
  static std::wstring shownText(AMLGUIElement* view) { return textOf(view->getContent()); }

  std::unique_ptr<RecordingContext> context;
};

#endif

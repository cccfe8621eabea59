/*
 * Covers two ways of placing foreign behaviour in the element tree: an element that runs given
 * functions on events, frames and deletion, and an adapter that makes an engine element fill the
 * space a layout assigns to it. The callback tests log or count calls while events and frames pass
 * through the harness. The adapter tests change the parent's rectangle and compare positions, then
 * go through the functions that create and wrap engine elements in one step.
 */
#include "AggregatableGUIElementAdapter.h"
#include "AggregateGUIElement.h"
#include "CallbackInsertGUIElement.h"
#include "WidgetHarness.h"

#include <IGUIButton.h>
#include <IGUIStaticText.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace irr;

namespace {

class CallbackAndAdapterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device = createNullDevice();
    ASSERT_NE(device, nullptr);
    ui = std::make_unique<WidgetHarness>(device);
    // The parent is 201 × 51 pixels. Its laid-out sub-elements span one pixel less each way, hence
    // the 200 × 50 expected of the adapter later.
    parent = new AggregateGUIElement(ui->env, 1.f, 1.f, 1.f, 1.f, false, true, false, {}, {}, false, 4, nullptr,
                                     ui->recorder, core::recti(100, 100, 301, 151));
  }
  void TearDown() override {
    // The harness uses the device, so it is destroyed before the device is dropped.
    ui.reset();
    device->drop();
  }

  IrrlichtDevice* device = nullptr;
  std::unique_ptr<WidgetHarness> ui;
  AggregateGUIElement* parent = nullptr;
  std::vector<std::string> log;
};

TEST_F(CallbackAndAdapterTest, CallbacksSeeEventsFramesAndTheEnd) {
  // Captured by reference, so changing it later switches the same element from swallowing events
  // to letting them pass.
  bool consume = true;
  auto* inserted = new CallbackInsertGUIElement(
      ui->env, parent, [&] { log.push_back("draw"); },
      [&](const SEvent& event) {
        // Only mouse events are logged, but the answer in consume applies to events of other types
        // too.
        if (event.EventType == EET_MOUSE_INPUT_EVENT) log.push_back("event");
        return consume;
      },
      [&](u32 time) { log.push_back("after " + std::to_string(time)); });
  // Placed directly under a parent, the element takes the parent's full size without the missing
  // pixel.
  EXPECT_EQ(inserted->getRelativePosition(), core::recti(0, 0, 201, 51));
  int clicked = 0, parentClicked = 0;
  inserted->setOnClickCallback([&](IAggregatableGUIElement*) { ++clicked; });
  parent->setOnClickCallback([&](IAggregatableGUIElement*) { ++parentClicked; });

  // A consumed event reaches neither the element's own handling nor the parent.
  ui->tap(150, 120);
  EXPECT_EQ(clicked, 0);
  EXPECT_EQ(parentClicked, 0);
  consume = false;
  ui->tap(150, 120);
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(parentClicked, 1);

  // The taps above left entries in the log, which would spoil the count for a single frame.
  log.clear();
  ui->draw();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "draw");
  // The time of a drawn frame is not known here, so only the start of the entry is compared. The
  // direct call that follows checks that the time is passed on.
  EXPECT_EQ(log[1].rfind("after ", 0), 0u);
  inserted->OnPostRender(42);
  EXPECT_EQ(log.back(), "after 42");

  // Invisible: no drawing, but the step after the frame still runs.
  inserted->setVisible(false);
  log.clear();
  inserted->draw();
  inserted->OnPostRender(7);
  // The single entry shows that draw() skipped its callback while OnPostRender() did not.
  EXPECT_EQ(log, std::vector<std::string>{"after 7"});
}

TEST_F(CallbackAndAdapterTest, CollapsedItHasNoAreaButStillDraws) {
  int frames = 0;
  auto* inserted = new CallbackInsertGUIElement(ui->env, parent, [&] { ++frames; });
  inserted->collapse();
  // Collapsing shrinks the element to a point at the parent's upper left corner.
  EXPECT_EQ(inserted->getAbsolutePosition(), core::recti(100, 100, 100, 100));
  EXPECT_EQ(inserted->getAbsoluteClippingRect().getArea(), 0);
  EXPECT_TRUE(inserted->isNotClipped());
  ui->draw();
  ui->draw();
  // Both frames ran the callback although the clipping area is empty.
  EXPECT_EQ(frames, 2);
  // Having no area, it is not found under the pointer and leaves clicks there to others.
  EXPECT_NE(ui->env->getRootGUIElement()->getElementFromPoint({150, 120}), inserted);
}

TEST_F(CallbackAndAdapterTest, TheDeleteCallbackRunsFirstAndOnce) {
  int deletions = 0;
  std::size_t childrenAtDeletion = 99;
  // Declared before it is assigned because the delete callback refers to it. That callback runs
  // only on deletion, when the pointer has long been set.
  CallbackInsertGUIElement* inserted = nullptr;
  inserted = new CallbackInsertGUIElement(ui->env, 1.f, 1.f, 1.f, 1.f, false, false, nullptr, nullptr, nullptr,
                                          [&] {
                                            ++deletions;
                                            childrenAtDeletion = inserted->getChildren().size();
                                          },
                                          -1, nullptr, ui->recorder, core::recti(0, 0, 10, 10));
  new CallbackInsertGUIElement(ui->env, inserted, [] {});
  inserted->setDrawCallback(nullptr);  // keeps the callback it has
  // The draw, event and after-frame callbacks are all null here, and a frame must pass without
  // them.
  ui->draw();
  // The parent holds the last reference, so removing the element also deletes it.
  inserted->remove();
  EXPECT_EQ(deletions, 1);
  // The child is still attached when the callback runs, so a callback may still look at the
  // children.
  EXPECT_EQ(childrenAtDeletion, 1u);
}

TEST_F(CallbackAndAdapterTest, AdaptersMakeTheirElementFillThem) {
  // The small odd rectangle differs from any the layout would give, so a match later shows that
  // the adapter resized the button.
  gui::IGUIButton* engineButton = ui->env->addButton(core::recti(5, 5, 17, 9), nullptr, 77, L"OK");
  auto* adapter = new AggregatableGUIElementAdapter(ui->env, 0.5f, 1.f, false, engineButton, false, 3, nullptr,
                                                    nullptr, core::recti());
  EXPECT_EQ(engineButton->getParent(), adapter);
  parent->addSubElement(adapter);
  parent->updateAbsolutePosition();
  EXPECT_EQ(adapter->getAbsolutePosition(), core::recti(100, 100, 300, 150));
  EXPECT_EQ(engineButton->getAbsolutePosition(), adapter->getAbsolutePosition());
  parent->setRelativePosition(core::recti(0, 0, 101, 31));
  // Setting the parent's rectangle is enough: the change goes through the adapter to the button
  // without a frame. 101 × 31 becomes 100 × 30.
  EXPECT_EQ(engineButton->getAbsolutePosition(), core::recti(0, 0, 100, 30));
  EXPECT_EQ(getFirstGUIElementChild(adapter), engineButton);

  // Without an element, or with itself, it has no child.
  auto* empty = new AggregatableGUIElementAdapter(ui->env, 0.5f, 1.f, false, nullptr, false, 3, nullptr, nullptr,
                                                  core::recti());
  EXPECT_EQ(getFirstGUIElementChild(empty), nullptr);
  // Asking for the first child of null is allowed and gives null.
  EXPECT_EQ(getFirstGUIElementChild(nullptr), nullptr);
}

TEST_F(CallbackAndAdapterTest, WrappingFunctionsGiveTheEngineElementTheId) {
  struct Case {
    const char* name;
    AggregatableGUIElementAdapter* adapter;
    gui::EGUI_ELEMENT_TYPE type;
    // The id expected of the wrapped element. The static text function takes none, so -1 is
    // expected there.
    s32 id;
  };
  const Case cases[] = {
      {"text", addAggregatableStaticText(ui->env, L"Words", gui::EGUIA_CENTER, gui::EGUIA_LOWERRIGHT, 0.3f),
       gui::EGUIET_STATIC_TEXT, -1},
      {"button", addAggregatableButton(ui->env, L"Go", 0.3f, 11), gui::EGUIET_BUTTON, 11},
      {"edit", addAggregatableEditBox(ui->env, L"abc", 0.3f, true, 12), gui::EGUIET_EDIT_BOX, 12},
      {"check", addAggregatableCheckBox(ui->env, L"On", true, 0.3f, 13), gui::EGUIET_CHECK_BOX, 13},
      {"combo", addAggregatableComboBox(ui->env, 0.3f, 14), gui::EGUIET_COMBO_BOX, 14},
      {"list", addAggregatableListBox(ui->env, 0.3f, 15), gui::EGUIET_LIST_BOX, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The adapter itself keeps id 0, so looking up the caller's id leads to the engine element and
    // not to its wrapper.
    EXPECT_EQ(c.adapter->getID(), 0);
    EXPECT_EQ(c.adapter->getParent(), ui->env->getRootGUIElement());
    EXPECT_FLOAT_EQ(c.adapter->getRecommendedSpace(), 0.3f);
    gui::IGUIElement* inner = getFirstGUIElementChild(c.adapter);
    // Has to be an ASSERT, as the lines after it dereference the pointer.
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getType(), c.type);
    EXPECT_EQ(inner->getID(), c.id);
  }
  // The cast relies on the static text being the first entry in cases; keep it there when adding
  // others.
  auto* text = static_cast<gui::IGUIStaticText*>(getFirstGUIElementChild(cases[0].adapter));
  EXPECT_TRUE(text->isWordWrapEnabled());
  EXPECT_FALSE(text->isDrawBorderEnabled());
  EXPECT_FALSE(text->isDrawBackgroundEnabled());
  EXPECT_STREQ(text->getText(), L"Words");
}

}  // namespace

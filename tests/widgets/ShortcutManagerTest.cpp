// Keyboard shortcuts: which key events complete a combination, which bound buttons get the click,
// and how bindings go with their buttons.

#include "BeautifulGUIButton.h"
#include "InputEvents.h"
#include "ShortcutManager.h"
#include "ShortCutRemoveGUIElement.h"
#include "TextInputHarness.h"

#include <IGUIButton.h>
#include <IGUIWindow.h>

#include <gtest/gtest.h>

#include <vector>

using namespace irr;

namespace {

// Feeds key events straight into a shortcut manager and reads the resulting button clicks from the
// program's event queue. The manager keeps a set of held keys, changes it on each press or release
// and compares it with the bound combinations; a match clicks the bound buttons that can be
// reached and empties the set. Each binding also hangs a guard element under its button, through
// which the manager learns that the button is gone. The fixture destroys the manager before the
// GUI it works on, and some tests do so earlier to check what stays behind.
class ShortcutManagerTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    manager = std::make_unique<ShortcutManager>(device);
  }
  void TearDown() override {
    manager.reset();
    AppTest::TearDown();
  }

  // The Shift and Control flags stay false even in the Control test, so a combination has to come
  // from the key events themselves. The expectation also holds the manager to passing each key
  // event on, whether or not it matched.
  void keyEvent(EKEY_CODE key, bool pressed) {
    SEvent event;
    event.EventType = EET_KEY_INPUT_EVENT;
    event.KeyInput.Key = key;
    event.KeyInput.Char = 0;
    event.KeyInput.PressedDown = pressed;
    event.KeyInput.Shift = false;
    event.KeyInput.Control = false;
    EXPECT_FALSE(manager->OnEvent(event));
  }
  void down(EKEY_CODE key) { keyEvent(key, true); }
  void up(EKEY_CODE key) { keyEvent(key, false); }

  // The callers of the clicks that reached the program, in order.
  std::vector<gui::IGUIElement*> clicks() const {
    // Reading does not empty the queue, so results add up over a test: one F1 press gives one
    // entry, two more give three.
    std::vector<gui::IGUIElement*> callers;
    for (const auto& e : app->hub.queuedGUIEvents(gui::EGET_BUTTON_CLICKED)) callers.push_back(e.Caller);
    return callers;
  }
  gui::IGUIButton* button(s32 x, s32 y, gui::IGUIElement* parent = nullptr) {
    return ui->env->addButton(core::rect<s32>(x, y, x + 100, y + 40), parent, -1, L"B");
  }

  std::unique_ptr<ShortcutManager> manager;
};

using Clicks = std::vector<gui::IGUIElement*>;

TEST_F(ShortcutManagerTest, ShortcutSetsOrderByTheirBytes) {
  using Shortcut = ShortcutManager::Shortcut;
  // A combination is a set, so naming a key twice changes nothing.
  EXPECT_TRUE(Shortcut({KEY_KEY_A}) == Shortcut({KEY_KEY_A, KEY_KEY_A}));
  // Both codes, 0x70 and 0x71, fall in the same byte (112 / 8 = 14), as bits 0 and 1. The byte
  // values 1 and 2 then decide.
  EXPECT_TRUE(Shortcut({KEY_F1}) < Shortcut({KEY_F2}));
  EXPECT_TRUE(Shortcut() < Shortcut({KEY_BACK}));
  // Key codes 8 and 0x41 sit in the second and ninth bytes, 0x70 in the fifteenth: the earlier byte
  // decides, so {F1} comes before {Back} and {A}.
  EXPECT_TRUE(Shortcut({KEY_F1}) < Shortcut({KEY_BACK}));
  EXPECT_TRUE(Shortcut({KEY_F1}) < Shortcut({KEY_KEY_A}));
  EXPECT_FALSE(Shortcut({KEY_KEY_A}) < Shortcut({KEY_F1}));
  Shortcut s({KEY_KEY_A, KEY_CONTROL});
  s.setKey(KEY_CONTROL, false);
  EXPECT_TRUE(s == Shortcut({KEY_KEY_A}));
  // Codes from 256 up do not fit the set and are ignored. Wrapped to eight bits, 300 would turn
  // into key 44, and 256 below into key 0.
  s.setKey(static_cast<EKEY_CODE>(300), true);
  EXPECT_TRUE(s == Shortcut({KEY_KEY_A}));
  EXPECT_TRUE(Shortcut({static_cast<EKEY_CODE>(256)}) == Shortcut());
  s.clear();
  EXPECT_TRUE(s == Shortcut());
}

TEST_F(ShortcutManagerTest, FunctionKeyClicksOncePerPressEvent) {
  gui::IGUIButton* b = button(10, 10);
  manager->addShortcut({KEY_F1}, b, false, false, false);
  down(KEY_F1);
  EXPECT_EQ(clicks(), Clicks({b}));
  up(KEY_F1);
  EXPECT_EQ(clicks(), Clicks({b}));
  down(KEY_F1);  // auto-repeat while held
  // The match emptied the held set, so a repeated press counts as new and clicks again without a
  // release in between.
  down(KEY_F1);
  EXPECT_EQ(clicks(), Clicks({b, b, b}));
}

TEST_F(ShortcutManagerTest, HeldKeysAreForgottenAtEveryMatch) {
  gui::IGUIButton* b = button(10, 10);
  manager->addShortcut({KEY_CONTROL, KEY_KEY_A}, b, false, false, false);
  down(KEY_CONTROL);
  down(KEY_KEY_A);
  EXPECT_EQ(clicks().size(), 1u);
  up(KEY_KEY_A);
  // The held set is now {A} alone, which is not the bound {Control, A}. The Control press that
  // follows completes it, as the order of the keys does not matter.
  down(KEY_KEY_A);  // the control key was forgotten
  EXPECT_EQ(clicks().size(), 1u);
  down(KEY_CONTROL);  // its next auto-repeated press counts again
  EXPECT_EQ(clicks().size(), 2u);
}

TEST_F(ShortcutManagerTest, ReleaseCanCompleteACombination) {
  gui::IGUIButton* b = button(10, 10);
  manager->addShortcut({KEY_KEY_A}, b, false, false, false);
  down(KEY_KEY_B);
  // Held keys are {A, B}. The match has to be exact, so a binding for A alone does not fire until
  // B is released.
  down(KEY_KEY_A);
  EXPECT_TRUE(clicks().empty());
  up(KEY_KEY_B);
  EXPECT_EQ(clicks(), Clicks({b}));
}

TEST_F(ShortcutManagerTest, EveryBoundButtonIsClickedInBindingOrder) {
  gui::IGUIButton* first = button(10, 10);
  auto* second = new BeautifulGUIButton(ui->env, 1.0f, 1.0f, false, true, false, {}, {}, -1, nullptr, nullptr,
                                        core::rect<s32>(300, 10, 400, 50));
  manager->addShortcut({KEY_F3}, second, false, false, false);
  manager->addShortcut({KEY_F3}, first, false, false, false);
  // A second binding of the same button is kept rather than merged, so one key press clicks it
  // twice.
  manager->addShortcut({KEY_F3}, first, false, false, false);
  down(KEY_F3);
  EXPECT_EQ(clicks(), Clicks({second, first, first}));
}

TEST_F(ShortcutManagerTest, HiddenOrDisabledButtonsNeedTheirWaiver) {
  gui::IGUIWindow* window = ui->env->addWindow(core::rect<s32>(0, 0, 400, 300), false, L"W");
  gui::IGUIButton* inHidden = button(10, 40, window);
  // Only the window is hidden; the button's own flag stays visible. A hidden ancestor is enough to
  // block the click.
  window->setVisible(false);
  gui::IGUIButton* disabled = button(500, 10);
  disabled->setEnabled(false);
  manager->addShortcut({KEY_F4}, inHidden, false, false, false);
  manager->addShortcut({KEY_F4}, disabled, false, false, false);
  down(KEY_F4);
  EXPECT_TRUE(clicks().empty());

  // The first flag waives visibility, the second being enabled. Each button gets just the waiver
  // it needs.
  manager->addShortcut({KEY_F5}, inHidden, true, false, false);
  manager->addShortcut({KEY_F5}, disabled, false, true, false);
  // F4 was not released. That F5 alone still matches shows that a match empties the held set even
  // when no button could be clicked.
  down(KEY_F5);
  EXPECT_EQ(clicks(), Clicks({inHidden, disabled}));
}

TEST_F(ShortcutManagerTest, EnabledSubElementFollowsItsParent) {
  gui::IGUIWindow* window = ui->env->addWindow(core::rect<s32>(0, 0, 400, 300), false, L"W");
  gui::IGUIButton* b = button(10, 40, window);
  // A sub-element counts as enabled only while its parent is, so disabling the window blocks the
  // button although its own flag is untouched.
  b->setSubElement(true);
  window->setEnabled(false);
  manager->addShortcut({KEY_F6}, b, false, false, false);
  down(KEY_F6);
  EXPECT_TRUE(clicks().empty());
  window->setEnabled(true);
  down(KEY_F6);
  EXPECT_EQ(clicks(), Clicks({b}));
}

TEST_F(ShortcutManagerTest, LaterOverlappingSiblingCoversTheButton) {
  gui::IGUIButton* b = button(100, 100);
  manager->addShortcut({KEY_F7}, b, false, false, false);
  // The third flag waives the check for covering elements.
  manager->addShortcut({KEY_F8}, b, false, false, true);
  // Added after the button, so it lies on top. It overlaps just the corner from (150, 120) to
  // (200, 140), and that is enough to block the click.
  gui::IGUIWindow* box = ui->env->addWindow(core::rect<s32>(150, 120, 400, 300), false, L"Message");
  down(KEY_F7);
  EXPECT_TRUE(clicks().empty());
  down(KEY_F8);
  EXPECT_EQ(clicks(), Clicks({b}));

  box->setVisible(false);
  down(KEY_F7);
  // One click came from F8 and one from this F7; a hidden sibling no longer covers.
  EXPECT_EQ(clicks().size(), 2u);
}

TEST_F(ShortcutManagerTest, TouchingOrHiddenSiblingsDoNotCover) {
  gui::IGUIButton* b = button(100, 100);  // to (200, 140)
  manager->addShortcut({KEY_F9}, b, false, false, false);
  // Starts at x 200, exactly where the button ends, as the next one starts at y 140. A shared edge
  // is no overlap.
  ui->env->addStaticText(L"beside", core::rect<s32>(200, 100, 300, 140));
  ui->env->addStaticText(L"below", core::rect<s32>(100, 140, 200, 200));
  gui::IGUIElement* hidden = ui->env->addStaticText(L"", core::rect<s32>(0, 0, 10, 10));
  // Lies right over the button and is itself visible, but its parent is hidden, so it must not
  // count as covering.
  ui->env->addStaticText(L"child", core::rect<s32>(100, 100, 200, 140), false, true, hidden);
  hidden->setVisible(false);
  down(KEY_F9);
  EXPECT_EQ(clicks(), Clicks({b}));
}

TEST_F(ShortcutManagerTest, DestroyedButtonTakesItsBindingsAlong) {
  gui::IGUIButton* b = button(10, 10);
  gui::IGUIButton* other = button(300, 10);
  manager->addShortcut({KEY_F1}, b, false, false, false);
  manager->addShortcut({KEY_F2}, b, false, false, false);
  manager->addShortcut({KEY_F2}, other, false, false, false);
  b->remove();
  down(KEY_F1);
  // Nothing is bound to F1 any more, so that press matched nothing and F1 is still held. Without
  // this release the set would be {F1, F2} and the binding for F2 would not fire.
  up(KEY_F1);
  down(KEY_F2);
  EXPECT_EQ(clicks(), Clicks({other}));
}

TEST_F(ShortcutManagerTest, RemovedShortcutsLeaveGuardsThatNeverCallBack) {
  gui::IGUIButton* b = button(10, 10);
  manager->addShortcut({KEY_F1}, b, false, false, false);
  ASSERT_EQ(b->getChildren().size(), 1u);
  auto* guard = static_cast<ShortCutRemoveGUIElement*>(*b->getChildren().begin());
  EXPECT_TRUE(guard->isAttached());
  // The guard sits inside the button but must not catch the pointer, or mouse clicks would reach
  // it instead of the button.
  EXPECT_EQ(ui->env->getRootGUIElement()->getElementFromPoint(b->getAbsolutePosition().UpperLeftCorner), b);
  manager->removeShortcuts(b);
  // The guard can still be asked here: removing the shortcuts cuts its tie to the manager but
  // leaves it as the button's child.
  EXPECT_FALSE(guard->isAttached());
  down(KEY_F1);
  EXPECT_TRUE(clicks().empty());
  // The guard outlives the manager; destroying the button afterwards must not reach it.
  manager.reset();
  b->remove();
}

TEST_F(ShortcutManagerTest, ManagerTakesItsGuardsAwayWhenDestroyed) {
  gui::IGUIButton* b = button(10, 10);
  manager->addShortcut({KEY_F1}, b, false, false, false);
  manager->addShortcut({KEY_F2}, b, false, false, false);
  // One guard per binding, not per button.
  EXPECT_EQ(b->getChildren().size(), 2u);
  manager.reset();
  // Guards still attached go with the manager, unlike the detached one in the test before.
  EXPECT_TRUE(b->getChildren().empty());
  b->remove();
}

TEST_F(ShortcutManagerTest, ClickThatRemovesAButtonDoesNotDisturbTheOthers) {
  gui::IGUIButton* first = button(10, 10);
  gui::IGUIButton* second = button(300, 10);
  manager->addShortcut({KEY_F1}, first, false, false, false);
  manager->addShortcut({KEY_F1}, second, false, false, false);
  // The program reacts to the first click by closing the second button.
  struct Closer : IEventReceiver {
    gui::IGUIButton* victim = nullptr;
    // Runs inside the delivery of the first click, before the second button has had its turn. The
    // manager therefore has to notice mid-pass that a button it was about to click is gone.
    bool OnEvent(const SEvent& event) override {
      if (event.EventType == EET_GUI_EVENT && victim) {
        victim->remove();
        // Cleared so that a later GUI event does not remove the same button again through a stale
        // pointer.
        victim = nullptr;
      }
      return false;
    }
  } closer;
  closer.victim = second;
  app->hub.addSubEventReceiver(&closer);
  down(KEY_F1);
  // The receiver lives on this test's stack and has to be unregistered before it goes out of
  // scope.
  app->hub.removeSubEventReceiver(&closer);
  EXPECT_EQ(clicks(), Clicks({first}));
}

TEST_F(ShortcutManagerTest, NonKeyEventsAreIgnored) {
  gui::IGUIButton* b = button(10, 10);
  manager->addShortcut({KEY_F1}, b, false, false, false);
  EXPECT_FALSE(manager->OnEvent(mouseEvent(EMIE_LMOUSE_PRESSED_DOWN, 0, 0, true)));
  // 0x1FF is 511, beyond the 256 codes a combination can hold, so the press matches nothing.
  down(static_cast<EKEY_CODE>(0x1FF));
  EXPECT_TRUE(clicks().empty());
}

}  // namespace

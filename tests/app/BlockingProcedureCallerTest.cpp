#include "BlockingProcedureCaller.h"
#include "CMBox.h"
#include "ScriptedServiceRPC.h"

#include <IGUIEnvironment.h>
#include <IGUIStaticText.h>
#include <IrrlichtDevice.h>
#include <gtest/gtest.h>
#include <irrlicht.h>

#include <string>
#include <vector>

using namespace irr;

namespace {

// Counts the input events that reach the program's receiver.
struct CountingReceiver : public IEventReceiver {
  bool OnEvent(const SEvent&) override {
    ++events;
    return true;
  }
  int events = 0;
};

class BlockingProcedureCallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device = createDevice(video::EDT_NULL, core::dimension2du(1280, 720));
    device->setEventReceiver(&receiver);
  }
  void TearDown() override { device->drop(); }

  // The box the GUI root holds, or null.
  CMBox* openBox() const {
    for (gui::IGUIElement* child : device->getGUIEnvironment()->getRootGUIElement()->getChildren())
      if (auto* box = dynamic_cast<CMBox*>(child)) return box;
    return nullptr;
  }

  IrrlichtDevice* device = nullptr;
  CountingReceiver receiver;
  ScriptedServiceRPC service;
};

IRPCValue* nonceAnswerOf(const std::vector<std::string>&) { return new StringValue("n-1"); }

}  // namespace

// The answer sent back in the same update ends the wait after one pass, with the handler's verdict;
// input during the wait reaches nobody, and the program's receiver is back afterwards.
TEST_F(BlockingProcedureCallerTest, TheHandlersVerdictEndsTheWaitAndInputIsDropped) {
  service.answers["getNonce"] = nonceAnswerOf;
  SEvent key{};
  key.EventType = EET_KEY_INPUT_EVENT;
  key.KeyInput.Key = KEY_RETURN;
  key.KeyInput.PressedDown = true;
  service.duringUpdate = [&] {
    EXPECT_EQ(device->getEventReceiver(), nullptr);
    device->postEventFromUser(key);
  };
  for (const bool verdict : {true, false}) {
    BlockingProcedureCaller caller(&service, device, nullptr, nullptr);
    service.callRemoteProcedure("getNonce", {}, &caller, 5, true);
    std::string nonce;
    const int before = service.updates;
    EXPECT_EQ(caller.blockForResult(5, [&](IRPCValue* value, unsigned userValue) {
      nonce = static_cast<StringValue*>(value)->value;
      EXPECT_EQ(userValue, 5u);
      delete value;
      return verdict;
    }), verdict);
    EXPECT_EQ(nonce, "n-1");
    EXPECT_EQ(service.updates - before, 1);
    EXPECT_EQ(device->getEventReceiver(), &receiver);
  }
  EXPECT_EQ(receiver.events, 0);
}

// An answer to another call reaches the handler but the wait goes on until the awaited one.
TEST_F(BlockingProcedureCallerTest, AnotherCallsAnswerDoesNotEndTheWait) {
  service.answers["getNonce"] = nonceAnswerOf;
  service.answers["uploadUserData"] = [](const std::vector<std::string>&) { return new IntegerValue(0); };
  BlockingProcedureCaller caller(&service, device, nullptr, nullptr);
  service.callRemoteProcedure("getNonce", {}, &caller, 5, true);
  service.duringUpdate = [&] {
    if (service.updates == 2) service.callRemoteProcedure("uploadUserData", {}, &caller, 8, true);
  };
  std::vector<unsigned> seen;
  EXPECT_TRUE(caller.blockForResult(8, [&](IRPCValue* value, unsigned userValue) {
    seen.push_back(userValue);
    delete value;
    return userValue == 8;
  }));
  EXPECT_EQ(seen, (std::vector<unsigned>{5, 8}));
}

// Errors go to the caller's error handler, or to a message box with the service's text; either
// way the wait ends. A window that closes ends it too, with false.
TEST_F(BlockingProcedureCallerTest, ErrorsAndAClosedWindowEndTheWait) {
  service.errorMessage = "Wrong nonce";
  BlockingProcedureCaller caller(&service, device, nullptr, nullptr);
  const auto unexpected = [](IRPCValue* value, unsigned) {
    delete value;
    ADD_FAILURE() << "no result expected";
    return true;
  };
  service.callRemoteProcedure("getNonce", {}, &caller, 5, true);
  std::string message;
  EXPECT_TRUE(caller.blockForResult(
      5, unexpected,
      [&](int, const std::string& text, IRPCValue* data, unsigned) {
        message = text;
        delete data;
        return true;
      },
      [] {}));
  EXPECT_EQ(message, "Wrong nonce");

  service.callRemoteProcedure("getNonce", {}, &caller, 5, true);
  EXPECT_FALSE(caller.blockForResult(5, unexpected));
  ASSERT_NE(openBox(), nullptr);
  EXPECT_EQ(std::wstring(openBox()->getTextElement()->getText()), L"Wrong nonce");

  // No answer comes; the window closes.
  service.duringUpdate = [&] { device->closeDevice(); };
  service.callRemoteProcedure("unanswered", {}, nullptr, 9, true);
  EXPECT_FALSE(caller.blockForResult(9, unexpected));
  EXPECT_EQ(device->getEventReceiver(), &receiver);
}

// The caller leaves the client's list of receivers as it goes.
TEST_F(BlockingProcedureCallerTest, LeavesTheClientWhenDestroyed) {
  auto* caller = new BlockingProcedureCaller(&service, device, nullptr, nullptr);
  delete caller;
  EXPECT_EQ(service.removed, (std::vector<IRemoteProcedureCaller*>{caller}));
}

TEST(BlockingProcedureCallerSpinner, SizeFollowsTheScreenAndItTurns72DegreesASecond) {
  EXPECT_EQ(BlockingProcedureCaller::spinnerSide({1280, 720}), 47);
  EXPECT_EQ(BlockingProcedureCaller::spinnerSide({1920, 1080}), 71);
  const struct {
    double seconds;
    float degrees;
  } turns[] = {{0.0, 0.0f}, {0.3, -22.0f}, {1.0, -72.0f}, {5.0, 0.0f}, {5.5, -36.0f}};
  for (const auto& turn : turns) EXPECT_EQ(BlockingProcedureCaller::spinnerAngle(turn.seconds), turn.degrees) << turn.seconds;
}

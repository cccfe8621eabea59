/*
 * Checks how RTLSDRManager gives radios their receiver tasks, with a fake of two radios in place
 * of hardware. The fixture hands the manager a factory that logs each request in `made` and
 * returns a CountedTask, which keeps `alive` equal to the number of tasks in existence. A switch
 * of capability is thus seen from both sides: whether a new task was made and whether the old one
 * was destroyed. The last test leaves the fixture aside and calls the real factory function.
 */
#include "IQFileRadio.h"
#include "IReceiverTask.h"
#include "RTLSDRManager.h"
#include "RealTimeBlockPacer.h"
#include "Traffic_Data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A radio of two devices that does nothing.
class TwoRadios : public IQFileRadio {
 public:
  TwoRadios() : IQFileRadio("/nonexistent", false, std::make_unique<RealTimeBlockPacer>(0.1)) {}
  unsigned getDeviceCount() override { return 2; }
};

struct MadeTask {
  IRadioManager::ReceiverCapability capability;
  unsigned radio;
  uint64_t frequency;
};

class CountedTask : public IReceiverTask {
 public:
  // The counter is borrowed and written again in the destructor, so it must outlive the task.
  CountedTask(IRadioManager::ReceiverCapability type, int* alive) : type(type), alive(alive) { ++*alive; }
  ~CountedTask() override { --*alive; }
  IRadioManager::ReceiverCapability getType() override { return type; }
  // Points into the task itself, so the record is gone once the manager replaces or stops the
  // task.
  ISensorData* getData(unsigned) override { return &record; }
  void Update() override { ++updates; }

  IRadioManager::ReceiverCapability type;
  int* alive;
  int updates = 0;
  Traffic_Data record;
};

class RTLSDRManagerTest : public ::testing::Test {
 protected:
  RTLSDRManagerTest()
      : manager(std::make_unique<TwoRadios>(), [this](IRadioManager::ReceiverCapability capability,
                                                      ISoftwareDefinedRadio*, unsigned radio, uint64_t frequency) {
          made.push_back({capability, radio, frequency});
          return std::make_unique<CountedTask>(capability, &alive);
        }) {}

  // Members are built in this order and destroyed in reverse. The factory writes to `made` and
  // `alive`, and tasks still held when the manager dies decrement `alive`, so both must stand
  // before `manager`.
  int alive = 0;
  std::vector<MadeTask> made;
  RTLSDRManager manager;
};

TEST_F(RTLSDRManagerTest, StartsWithEveryRadioIdle) {
  ASSERT_EQ(manager.getRadioCount(), 2u);
  for (unsigned radio = 0; radio < 2; ++radio) {
    EXPECT_EQ(manager.getUsedCapability(radio), IRadioManager::IDLE);
    EXPECT_EQ(manager.getUsedFrequency(radio), 109500000u);
    EXPECT_EQ(manager.getReceiverCapabilities(radio), 15u);
    EXPECT_EQ(manager.getReceiverData(radio, 0), nullptr);
  }
  // Index 2 is one past the last radio and answers 0, unlike an idle radio, which answers
  // 109500000.
  EXPECT_EQ(manager.getUsedFrequency(2), 0u);
}

// Each step: the capability and frequency selected, then the radio's capability and recorded
// frequency, and how many tasks were made so far.
TEST_F(RTLSDRManagerTest, SwitchesTasksByCapabilityAndFrequency) {
  using C = IRadioManager::ReceiverCapability;
  struct Step {
    const char* what;
    C capability;
    uint64_t frequency;
    C running;
    uint64_t recorded;
    size_t made;
  };
  // The steps share one manager, so each row depends on the rows before it. ADS-B first asked for
  // with 5 records 1090000000, but asked for again with 7 records 7 and keeps its task. A new
  // frequency also leaves a UAT task running, while it replaces a localizer task: 109500000 to
  // 110300000 raises the count from 3 to 4.
  const Step steps[] = {
      {"ADS-B records its own frequency", C::ADSB_1090, 5, C::ADSB_1090, 1090000000, 1},
      {"ADS-B again keeps its task", C::ADSB_1090, 7, C::ADSB_1090, 7, 1},
      {"UAT records the frequency given", C::UAT_978, 978000000, C::UAT_978, 978000000, 2},
      {"UAT again keeps its task", C::UAT_978, 977000000, C::UAT_978, 977000000, 2},
      {"localizer", C::ILS_LOCALIZER, 109500000, C::ILS_LOCALIZER, 109500000, 3},
      {"localizer on the same frequency keeps its task", C::ILS_LOCALIZER, 109500000, C::ILS_LOCALIZER, 109500000, 3},
      {"localizer on another frequency starts anew", C::ILS_LOCALIZER, 110300000, C::ILS_LOCALIZER, 110300000, 4},
      {"glideslope replaces the localizer", C::ILS_GLIDESLOPE, 110300000, C::ILS_GLIDESLOPE, 110300000, 5},
      {"localizer replaces the glideslope at the same frequency", C::ILS_LOCALIZER, 110300000, C::ILS_LOCALIZER,
       110300000, 6},
      {"idle stops the task", C::IDLE, 123, C::IDLE, 123, 6},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    manager.setUsedReceiverCapability(1, step.capability, step.frequency);
    EXPECT_EQ(manager.getUsedCapability(1), step.running);
    EXPECT_EQ(manager.getUsedFrequency(1), step.recorded);
    EXPECT_EQ(made.size(), step.made);
    // A replaced task that was not destroyed would make this 2.
    EXPECT_EQ(alive, step.running == C::IDLE ? 0 : 1);
  }
  // All steps went to radio 1, so radio 0 must still be idle.
  EXPECT_EQ(manager.getUsedCapability(0), C::IDLE);
  // There is no radio 2: the request is dropped before the factory is asked, and the count stays
  // at 6.
  manager.setUsedReceiverCapability(2, C::ADSB_1090, 0);
  EXPECT_EQ(made.size(), 6u);
}

TEST_F(RTLSDRManagerTest, StepsAndOffersTheRecordsOfRunningTasks) {
  manager.setUsedReceiverCapability(0, IRadioManager::ADSB_1090, 0);
  manager.setUsedReceiverCapability(1, IRadioManager::ILS_GLIDESLOPE, 332000000);
  manager.Update();
  manager.Update();
  EXPECT_EQ(manager.getReceiverDataTypeCount(0), 1u);
  ASSERT_NE(manager.getReceiverData(1, 0), nullptr);
  EXPECT_EQ(manager.getReceiverData(1, 0)->getType(), ISensorData::TRAFFIC);
  // Entry 1 is the second request, so it must carry the frequency and index given for radio 1.
  EXPECT_EQ(made[1].frequency, 332000000u);
  EXPECT_EQ(made[1].radio, 1u);
}

// Every capability but idle makes its task (the radio here cannot be opened, so the tasks idle).
TEST(RTLSDRManagerTasks, EachCapabilityMakesItsTask) {
  TwoRadios radios;
  EXPECT_EQ(RTLSDRManager::makeReceiverTask(IRadioManager::IDLE, &radios, 0, 0), nullptr);
  for (auto capability : {IRadioManager::ILS_LOCALIZER, IRadioManager::ILS_GLIDESLOPE, IRadioManager::UAT_978}) {
    // The task is destroyed at the end of each pass, before `radios`, whose address it was given.
    const auto task = RTLSDRManager::makeReceiverTask(capability, &radios, 0, 978000000);
    ASSERT_NE(task, nullptr) << capability;
    EXPECT_EQ(task->getType(), capability);
  }
}

}  // namespace

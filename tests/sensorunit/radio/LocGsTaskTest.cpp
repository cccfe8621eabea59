#include "HandshakePacer.h"
#include "IQFileRadio.h"
#include "LocGsTask.h"
#include "ManualClock.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <random>

namespace {

struct IlsSegment {
  double depth90, depth150;
  int samples;
};

// An ILS carrier at the tuned frequency (a fixed phase), amplitude-modulated by 90 Hz and 150 Hz
// tones of the segments' depths, at the task's sample rate, with a little noise.
std::string writeIlsRecording(const std::string& path, const std::vector<IlsSegment>& segments) {
  std::mt19937 random(17);
  std::normal_distribution<double> noise(0.0, 1.0);
  std::vector<uint8_t> iq;
  int n = 0;
  for (const IlsSegment& segment : segments) {
    for (int k = 0; k < segment.samples; ++k, ++n) {
      const double t = static_cast<double>(n) / LocGsTask::SAMPLE_RATE;
      const double envelope = 63.75 * (1 + segment.depth90 * std::sin(2 * M_PI * 90 * t + 0.3) +
                                       segment.depth150 * std::sin(2 * M_PI * 150 * t + 1.1));
      for (double part : {std::cos(0.7), std::sin(0.7)}) {
        iq.push_back(static_cast<uint8_t>(std::lround(std::clamp(127.5 + envelope * part + noise(random), 0.0, 255.0))));
      }
    }
  }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(iq.data()), static_cast<std::streamsize>(iq.size()));
  return path;
}

// Two blocks of the replayed radio.
constexpr int kIlsTwoBlocks = 2 * IQFileRadio::BLOCK_BYTES / 2;

struct IlsFileRadio {
  explicit IlsFileRadio(const std::string& path) {
    auto owned = std::make_unique<HandshakePacer>();
    pacer = owned.get();
    radio = std::make_unique<IQFileRadio>(path, false, std::move(owned));
  }
  HandshakePacer* pacer;
  std::unique_ptr<IQFileRadio> radio;
};

const LocGs_Data& ilsRecordOf(LocGsTask& task) { return *static_cast<LocGs_Data*>(task.getData(0)); }

}  // namespace

// Two blocks of 131072 pairs at 288000 per second give 3276 averaged pairs, more than one window.
TEST(LocGsTask, MeasuresTheToneDepthsTrulyOnCourseAndOff) {
  struct Case {
    double depth90, depth150;
  } cases[] = {{0.2, 0.2}, {0.1, 0.2}, {0.3, 0.15}};
  TempDir folder;
  for (const Case& c : cases) {
    ManualClock clock(50.0);
    IlsFileRadio file(writeIlsRecording(folder.path() + "/ils.bin", {{c.depth90, c.depth150, kIlsTwoBlocks}}));
    LocGsTask task(true, file.radio.get(), 0, 110300000);
    ASSERT_TRUE(task.isRadioOk());
    EXPECT_EQ(task.getType(), IRadioManager::ILS_LOCALIZER);
    EXPECT_EQ(file.radio->tuningCalls(),
              (std::vector<std::string>{"open", "setSampleRate 288000", "setBandwith 150000",
                                        "setCenterFrequency 110300000", "setManualGainMode automatic",
                                        "setAGCMode on", "resetBuffer"}));
    ASSERT_TRUE(file.pacer->deliverOne());
    task.Update();
    // 1638 pairs are not a window yet.
    EXPECT_FALSE(task.hasSignal());
    EXPECT_EQ(ilsRecordOf(task).amplitude90Hz, 0.0f);
    ASSERT_TRUE(file.pacer->deliverOne());
    task.Update();
    ASSERT_TRUE(task.hasSignal());
    EXPECT_NEAR(task.latest90Hz(), c.depth90, 0.02 * c.depth90);
    EXPECT_NEAR(task.latest150Hz(), c.depth150, 0.02 * c.depth150);
    EXPECT_NEAR(ilsRecordOf(task).amplitude90Hz / ilsRecordOf(task).amplitude150Hz, c.depth90 / c.depth150,
                0.02 * c.depth90 / c.depth150);
  }
}

TEST(LocGsTask, ASteadyCarrierIsNoSignal) {
  ManualClock clock(50.0);
  TempDir folder;
  IlsFileRadio file(writeIlsRecording(folder.path() + "/carrier.bin", {{0, 0, kIlsTwoBlocks}}));
  LocGsTask task(false, file.radio.get(), 0, 332000000);
  EXPECT_EQ(task.getType(), IRadioManager::ILS_GLIDESLOPE);
  ASSERT_TRUE(file.pacer->deliverOne());
  ASSERT_TRUE(file.pacer->deliverOne());
  task.Update();
  EXPECT_FALSE(task.hasSignal());
  EXPECT_LT(task.latest90Hz() + task.latest150Hz(), 0.01);
  EXPECT_EQ(ilsRecordOf(task).amplitude90Hz, static_cast<float>(task.latest90Hz()));
}

// While a signal lasts the record moves toward each analysis by 1 − 0.7^dt; calls closer than 25 ms
// change nothing, however many come.
TEST(LocGsTask, BlendsTowardNewAnalysesWhateverTheCallRate) {
  ManualClock clock(50.0);
  TempDir folder;
  IlsFileRadio file(writeIlsRecording(folder.path() + "/ils.bin", {{0.2, 0.2, kIlsTwoBlocks}, {0.1, 0.2, kIlsTwoBlocks}}));
  LocGsTask task(true, file.radio.get(), 0, 110300000);
  ASSERT_TRUE(file.pacer->deliverOne());
  ASSERT_TRUE(file.pacer->deliverOne());
  task.Update();
  ASSERT_TRUE(task.hasSignal());
  const float first = ilsRecordOf(task).amplitude90Hz;
  EXPECT_EQ(first, static_cast<float>(task.latest90Hz()));

  // A later analysis of a different window: the record follows it by α = 0.3 after one second...
  ASSERT_TRUE(file.pacer->deliverOne());
  ASSERT_TRUE(file.pacer->deliverOne());
  clock.advanceSecs(0.01);
  task.Update();
  EXPECT_EQ(ilsRecordOf(task).amplitude90Hz, first);
  // ...with calls every 10 ms in between, which would each have held the blend back.
  for (int k = 0; k < 98; ++k) {
    clock.advanceSecs(0.01);
    task.Update();
  }
  clock.advanceSecs(0.01);
  task.Update();
  EXPECT_NEAR(task.latest90Hz(), 0.1, 0.002);
  EXPECT_NEAR(ilsRecordOf(task).amplitude90Hz, 0.7 * first + 0.3 * task.latest90Hz(), 0.002);
}

TEST(LocGsTask, RestartsARadioThatDeliversNothingForFiveSeconds) {
  ManualClock clock(50.0);
  TempDir folder;
  IlsFileRadio file(writeIlsRecording(folder.path() + "/ils.bin", {{0.2, 0.2, 50000}}));
  LocGsTask task(true, file.radio.get(), 0, 110300000);
  // The first analysis is awaited for 5 s longer.
  const auto opens = [&] {
    const std::vector<std::string> calls = file.radio->tuningCalls();
    return std::count(calls.begin(), calls.end(), "open");
  };
  clock.advanceSecs(9.9);
  task.Update();
  EXPECT_EQ(opens(), 1);
  clock.advanceSecs(0.2);
  task.Update();
  EXPECT_EQ(opens(), 2);
  clock.advanceSecs(4.9);
  task.Update();
  EXPECT_EQ(opens(), 2);
  clock.advanceSecs(0.2);
  task.Update();
  EXPECT_EQ(opens(), 3);
  EXPECT_TRUE(task.isRadioOk());
}

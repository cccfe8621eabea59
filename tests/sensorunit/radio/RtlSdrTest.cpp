/*
 * Tests RtlSdr and the manager on top of it, first with the system's library and no dongle, then
 * with a scripted one. ScriptedLibrary starts from the system's function table and replaces the
 * entries the tests reach. Its answers and its call log are static, so a test calls reset() before
 * it builds a radio, changes an answer between calls, and reads the log at the end.
 */
#include "DiagnosticsCapture.h"
#include "RTLSDRManager.h"
#include "RtlSdr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The library as a test scripts it: what it answers and which calls it got.
struct ScriptedLibrary {
  // The replacement lambdas capture nothing, so all they answer from or write to has to be static.
  static uint32_t devices;
  static int freqCorrectionAnswer;
  static int cancelAnswer;
  static std::vector<std::string> calls;
  static rtlsdr_dev_t* const handle;

  static RtlSdrLibrary make() {
    RtlSdrLibrary library = RtlSdrLibrary::system();
    library.getDeviceCount = [] { return devices; };
    library.open = [](rtlsdr_dev_t** device, uint32_t index) {
      calls.push_back("open " + std::to_string(index));
      *device = handle;
      return 0;
    };
    library.close = [](rtlsdr_dev_t*) {
      calls.push_back("close");
      return 0;
    };
    library.getUsbStrings = [](rtlsdr_dev_t*, char* manufacturer, char* product, char* serial) {
      calls.push_back("getUsbStrings");
      return 0;
    };
    // A null array asks just for the count, 29 here, so that a caller can make room before it
    // fetches the values. Gains are in tenths of a dB: 496 is 49.6 dB.
    library.getTunerGains = [](rtlsdr_dev_t*, int* gains) {
      const int list[] = {0, 9, 14, 27, 37, 77, 87, 125, 144, 157, 166, 197, 207, 229, 254, 280, 297, 328,
                          338, 364, 372, 386, 402, 421, 434, 439, 445, 480, 496};
      if (gains) std::memcpy(gains, list, sizeof list);
      return static_cast<int>(sizeof list / sizeof list[0]);
    };
    // Not logged, and neither are the gain queries, so they do not show in the expected call list.
    library.setFreqCorrection = [](rtlsdr_dev_t*, int) { return freqCorrectionAnswer; };
    library.cancelAsync = [](rtlsdr_dev_t*) {
      calls.push_back("cancelAsync");
      return cancelAnswer;
    };
    return library;
  }
  static void reset(uint32_t count) {
    // Statics keep their values from one test to the next, so everything a test can change is put
    // back here.
    devices = count;
    freqCorrectionAnswer = 0;
    cancelAnswer = 0;
    calls.clear();
  }
};
uint32_t ScriptedLibrary::devices = 0;
int ScriptedLibrary::freqCorrectionAnswer = 0;
int ScriptedLibrary::cancelAnswer = 0;
std::vector<std::string> ScriptedLibrary::calls;
rtlsdr_dev_t* const ScriptedLibrary::handle = reinterpret_cast<rtlsdr_dev_t*>(0x1000);

// No dongle is attached to this machine: the library's own answer.
TEST(RtlSdr, WithoutADongleThereIsNoRadio) {
  RtlSdr radio;
  EXPECT_EQ(radio.getDeviceCount(), 0u);
  EXPECT_FALSE(radio.open(0));
  EXPECT_FALSE(radio.close(0));
  EXPECT_TRUE(radio.getGains(0).empty());

  // The capture has to begin before the manager exists, because the device count is printed while
  // the manager is constructed.
  DiagnosticsCapture output;
  RTLSDRManager manager;
  EXPECT_NE(output.take().find("devCount: 0\n"), std::string::npos);
  EXPECT_EQ(manager.getRadioCount(), 0u);
  // With no radios the selection is ignored: radio 0 reads as idle at frequency 0, not at
  // 1090000000.
  manager.setUsedReceiverCapability(0, IRadioManager::ADSB_1090, 1090000000);
  EXPECT_EQ(manager.getUsedCapability(0), IRadioManager::IDLE);
  EXPECT_EQ(manager.getUsedFrequency(0), 0u);
  EXPECT_EQ(manager.getReceiverDataTypeCount(0), 0u);
  EXPECT_EQ(manager.getReceiverData(0, 0), nullptr);
  manager.Update();
}

TEST(RtlSdr, UsesAtMostTwoDongles) {
  // One dongle gives 1, two give 2, and three still give 2.
  for (uint32_t attached : {1u, 2u, 3u}) {
    ScriptedLibrary::reset(attached);
    const RtlSdrLibrary library = ScriptedLibrary::make();
    RtlSdr radio(library);
    EXPECT_EQ(radio.getDeviceCount(), std::min(attached, 2u));
  }
}

TEST(RtlSdr, AnswersFromTheLibrary) {
  ScriptedLibrary::reset(1);
  const RtlSdrLibrary library = ScriptedLibrary::make();
  {
    // The inner scope ends the radio's life before the log is compared, so that the destructor's
    // close is in it.
    RtlSdr radio(library);
    // Closing what is not open calls nothing.
    EXPECT_FALSE(radio.close(0));
    EXPECT_TRUE(ScriptedLibrary::calls.empty());
    ASSERT_TRUE(radio.open(0));
    EXPECT_TRUE(radio.isOpen(0));
    EXPECT_EQ(radio.getGains(0).size(), 29u);
    EXPECT_EQ(radio.getGains(0).back(), 496);
    // Empty strings leave the separators alone.
    EXPECT_EQ(radio.getDescription(0), ", , ");
    EXPECT_TRUE(radio.setFreqCorrection(0, 0));
    ScriptedLibrary::freqCorrectionAnswer = -2;  // already in force
    EXPECT_TRUE(radio.setFreqCorrection(0, 0));
    ScriptedLibrary::freqCorrectionAnswer = -1;
    EXPECT_FALSE(radio.setFreqCorrection(0, 0));
    // The failed cancel is reported as false, yet the library was called, so the log still holds
    // "cancelAsync".
    ScriptedLibrary::cancelAnswer = -1;
    EXPECT_FALSE(radio.cancelReadBlocking(0));
  }
  // The destructor closes what is open.
  EXPECT_EQ(ScriptedLibrary::calls, (std::vector<std::string>{"open 0", "getUsbStrings", "cancelAsync", "close"}));
}

}  // namespace

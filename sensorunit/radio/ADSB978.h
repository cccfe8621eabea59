#ifndef VANTREL_ADSB978_H
#define VANTREL_ADSB978_H

#include "IReceiverTask.h"
#include "IUATFrameSink.h"
#include "RadioReaderThread.h"
#include "TrafficElement.h"
#include "Traffic_Data.h"
#include "UATDemodulator.h"
#include "UATUplink_Data.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

class ISoftwareDefinedRadio;

// The UAT receiver task on 978 MHz: its reader thread demodulates and corrects every frame and queues
// it as a package (at most 2000 waiting). Record 0 offers the packages of the last hand-over,
// ground uplinks and aircraft messages alike; record 1 the traffic built from the aircraft messages.
// Packages are handed over, and converted into traffic, once each: a pass in which nothing new came
// offers an empty batch and leaves the targets to age.
class ADSB978 : public IReceiverTask, private IUATFrameSink {
 public:
  static constexpr unsigned MAX_PENDING = 2000;
  static constexpr double EXTRAPOLATE_SECONDS = 30.0;
  static constexpr double DROP_SECONDS = 120.0;

  // Opens and tunes the radio and starts the reader thread. With `describeFrames` every frame's line
  // in the log is followed by the dump of its decoded message.
  ADSB978(ISoftwareDefinedRadio* radio, unsigned radioNumber, bool describeFrames = false);
  ~ADSB978() override;
  ADSB978(const ADSB978&) = delete;
  ADSB978& operator=(const ADSB978&) = delete;

  IRadioManager::ReceiverCapability getType() override { return IRadioManager::UAT_978; }
  unsigned getSupportedDataCount() override { return 2; }
  // 0: the packages (and the next Update may hand over new ones); any other: the traffic.
  ISensorData* getData(unsigned index) override;
  void Update() override;

  // A target from an aircraft message; false for a message without a position, from a vehicle, or
  // too short.
  static bool fillTrafficElement(TrafficElement& target, const unsigned char* bytes, unsigned length);
  // The frame as one text line: "-" (aircraft) or "+" (uplink), its bytes in lower-case hex,
  // ";rs=N" when N symbols were corrected, then ";".
  static std::string frameLine(bool uplink, const unsigned char* bytes, unsigned length, int corrected);
  // The text dump of a frame's decoded message: an aircraft message, or an uplink with its
  // information frames (an uplink is UPLINK_DATA_BYTES long).
  static std::string describeFrame(bool uplink, const unsigned char* bytes, unsigned length);

 private:
  struct Traffic978 {
    double lastFrame;
    double lastExtrapolation;
    TrafficElement element;
  };

  static void takeBlock(unsigned char* buffer, unsigned length, void* context);
  void handleAdsbFrame(const unsigned char* frame, int length, int corrected) override;
  void handleUplinkFrame(const unsigned char* frame, int corrected) override;
  void queue(const unsigned char* bytes, unsigned length, bool downlink, int corrected);
  void handOver(double now);
  void age(double now);

  ISoftwareDefinedRadio* const radio;
  const unsigned radioNumber;
  const bool describeFrames;
  UATDemodulator demodulator;  // reader thread only
  RadioReaderThread reader;

  // Main thread only.
  UATUplink_Data published;
  bool publishedRead = false;
  std::map<uint32_t, Traffic978> targets;
  Traffic_Data traffic;

  std::mutex pendingMutex;
  std::vector<UATUplinkPackage> pending;  // under pendingMutex
};

#endif

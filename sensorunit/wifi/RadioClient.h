#ifndef VANTREL_RADIOCLIENT_H
#define VANTREL_RADIOCLIENT_H

#include "IRadioManager.h"
#include "WifiUnitCommandLink.h"
#include "WifiUnitDataReceiver.h"
#include "WifiUnitServices.h"
#include "wifiUnitPackets.h"

#include <memory>
#include <string>
#include <vector>

// The radios of the first-generation sensor unit, which run on the unit: this client selects their
// receiver capabilities over a command link and takes their status and records from the unit's data
// datagrams (from the unit's address only). A radio's record goes 2 seconds after the last one came.
// Main thread only.
class RadioClient : public IRadioManager {
 public:
  static constexpr double RECORD_LIFETIME_SECONDS = 2.0;
  // The frequency a radio the unit has not reported yet shows.
  static constexpr uint64_t UNREPORTED_FREQUENCY = 10950000;

  RadioClient(const WifiUnitServices& services, const std::string& address);
  ~RadioClient() override;
  RadioClient(const RadioClient&) = delete;
  RadioClient& operator=(const RadioClient&) = delete;

  // The unit is at another address: connect there, take its datagrams only.
  void setIPAddress(const std::string& address);

  // 0 while the command link is down, which hides the radios.
  unsigned getRadioCount() override;
  uint64_t getReceiverCapabilities(unsigned radio) override;
  // Asks the unit; the unit's next status tells what it did.
  void setUsedReceiverCapability(unsigned radio, ReceiverCapability capability, uint64_t frequency) override;
  ReceiverCapability getUsedCapability(unsigned radio) override;
  uint64_t getUsedFrequency(unsigned radio) override;
  unsigned getReceiverDataTypeCount(unsigned) override { return 1; }
  // The radio's record, whatever the index.
  ISensorData* getReceiverData(unsigned radio, unsigned index) override;
  void Update() override;

 private:
  struct Radio {
    std::unique_ptr<ISensorData> record;
    double recordTime = 0.0;
    uint64_t capabilities = 0;
    int usedCapability = 0;
    uint64_t frequency = UNREPORTED_FREQUENCY;
  };

  void resize(size_t count);
  void takeStatus(const wifipacket::RadioStatus& status);
  void takeRecord(const FrameBytes& packet);
  void warnOfWeakSignal(const ISensorData& record);

  WifiUnitServices services;
  std::vector<Radio> radios;
  // Owner keys of the weak-signal messages, so that the two never replace each other.
  const char localizerKey = 0, glideslopeKey = 0;
  WifiUnitDataReceiver data;
  WifiUnitCommandLink link;
};

#endif

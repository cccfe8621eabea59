#ifndef VANTREL_FLYBOXSENSORFACTORY_H
#define VANTREL_FLYBOXSENSORFACTORY_H

#include "FlyBoxConnection.h"
#include "ISettingsFormRunner.h"
#include "NoSetupGUISensorFactory.h"
#include "SensorDriverServices.h"
#include "SensorHubAutopilotHost.h"

#include <memory>
#include <string>

// Makes Flybox sensors. The sensor has no settings form of its own (its calibration button opens
// the autopilot settings on `forms`, none without a screen); its section may name where the box
// is looked for first ("boxAddress", an IPv4 address, 192.168.4.1 by default, the box's own
// network) and the box's TCP port ("boxPort", 9876); this device (127.0.0.1) is tried after it.
class FlyBoxSensorFactory : public NoSetupGUISensorFactory {
 public:
  static const char* const defaultBoxAddress;
  static constexpr uint16_t DEFAULT_BOX_PORT = 9876;
  static const char* const localAddress;

  explicit FlyBoxSensorFactory(const SensorDriverServices& hub, std::unique_ptr<ISettingsFormRunner> forms = nullptr);

  void loadSetupFromIni(IniFile* ini, const std::string& section) override;
  ISensor* Create() override;

  const FlyBoxConnection::Peers& getPeers() const { return peers; }

 private:
  SensorDriverServices hub;
  std::unique_ptr<ISettingsFormRunner> forms;
  SensorHubAutopilotHost autopilot;
  FlyBoxConnection::Peers peers;
};

#endif

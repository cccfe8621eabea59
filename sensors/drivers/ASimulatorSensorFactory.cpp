/*
 * Keeps the sender address for the simulator sensors and lets the user edit it in the ini section.
 * An edit reaches the factory only through the next loadSetupFromIni.
 */
#include "ASimulatorSensorFactory.h"

#include "IniFile.h"

const wchar_t* const ASimulatorSensorFactory::setupDescriptor =
    L"senderAddress,Simulator address (data from others is refused - 0.0.0.0 takes any): ,127.0.0.1,STRING;";

// The form text above repeats this address as its own default, so the two have to be changed
// together.
const char* const ASimulatorSensorFactory::defaultSenderAddress = "127.0.0.1";

ASimulatorSensorFactory::ASimulatorSensorFactory(const SensorDriverServices& hub,
                                                 std::unique_ptr<ISettingsFormRunner> forms,
                                                 std::unique_ptr<IUserNotice> notice)
    : hub(hub), notice(std::move(notice)), forms(std::move(forms)) {}

ASimulatorSensorFactory::~ASimulatorSensorFactory() = default;

void ASimulatorSensorFactory::loadSetupFromIni(IniFile* ini, const std::string& section) {
  senderAddress = ini->get(section, "senderAddress", defaultSenderAddress);
}

bool ASimulatorSensorFactory::setup(IniFile* ini, const std::string& section) {
  // True lets a caller without a screen carry on with the stored section.
  if (!forms) return true;
  return forms->run(ini, section, setupDescriptor, nullptr, ISettingsFormRunner::WITH_PANELS);
}

#include "ASimulatorSensorFactory.h"

#include "Context.h"
#include "IniEditor.h"
#include "IniFile.h"
#include "MessageBoxNotice.h"
#include "SensorManager.h"
#include "runSettingsForm.h"

const wchar_t* const ASimulatorSensorFactory::setupDescriptor =
    L"senderAddress,Simulator address (data from others is refused - 0.0.0.0 takes any): ,127.0.0.1,STRING;";

const char* const ASimulatorSensorFactory::defaultSenderAddress = "127.0.0.1";

ASimulatorSensorFactory::ASimulatorSensorFactory(Context* context, SensorManager* hub, IModalScreenHost* screenHost)
    : hub(hub), context(context), screenHost(screenHost) {
  if (context->getIrrlichtDevice()) notice = std::make_unique<MessageBoxNotice>(context->getIrrlichtDevice(), L"Ok");
}

ASimulatorSensorFactory::~ASimulatorSensorFactory() = default;

void ASimulatorSensorFactory::loadSetupFromIni(IniFile* ini, const std::string& section) {
  senderAddress = ini->get(section, "senderAddress", defaultSenderAddress);
}

bool ASimulatorSensorFactory::setup(IniFile* ini, const std::string& section) {
  if (context->getIrrlichtDevice() == nullptr) return true;
  auto form = std::make_unique<IniEditor>(context, section, setupDescriptor, nullptr);
  openForm = form.get();
  form->edit(ini);
  const bool confirmed = runSettingsForm(context, screenHost, hub->getServices().panels, *form);
  openForm = nullptr;
  return confirmed;
}

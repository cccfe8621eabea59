#include "RPCSensorFactory.h"

#include "Context.h"
#include "IniEditor.h"
#include "IniFile.h"
#include "SensorManager.h"
#include "runSettingsForm.h"
#include "storedPort.h"

#include <memory>

const wchar_t* const RPCSensorFactory::setupGUI =
    L"ipAddress,IPv4 Address:,127.0.0.1,STRING;port,Port:,48753,INT;flavor,Flavor:,Generic\\;Elektra Solar,ONE_OF;";

RPCSensorFactory::RPCSensorFactory(Context* context, SensorManager* hub, IModalScreenHost* screenHost,
                                   RPCSensor::TerrainSource terrain)
    : context(context), hub(hub), screenHost(screenHost), terrain(std::move(terrain)) {}

void RPCSensorFactory::loadSetupFromIni(IniFile* ini, const std::string& section) {
  address = ini->get(section, "ipAddress", "127.0.0.1");
  port = storedPort(*ini, section, "port", defaultPort, 1);
  flavorName = ini->get(section, "flavor", "Generic");
}

bool RPCSensorFactory::setup(IniFile* ini, const std::string& section) {
  if (context->getIrrlichtDevice() == nullptr) return false;
  auto form = std::make_unique<IniEditor>(context, section, setupGUI, nullptr);
  openForm = form.get();
  form->edit(ini);
  const bool confirmed = runSettingsForm(context, screenHost, hub->getServices().panels, *form);
  openForm = nullptr;
  return confirmed;
}

ISensor* RPCSensorFactory::Create() {
  return new RPCSensor(hub, terrain, RPCSensor::flavorOf(flavorName), address, port);
}

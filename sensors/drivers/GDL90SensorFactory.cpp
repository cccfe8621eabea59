/*
 * Turns a settings section into GDL90 sensors. loadSetupFromIni fills the flavour, source and shop
 * page, and Create passes these to each sensor it makes; before a load they hold the defaults from
 * the headers. The setup form changes only the ini section, so its new values reach a sensor only
 * after another load and another Create.
 */
#include "GDL90SensorFactory.h"

#include "IniFile.h"
#include "SensorDriverServices.h"
#include "iniSection.h"
#include "storedPort.h"

#include <memory>

const char* const GDL90SensorFactory::name = "GDL90 compatible device";

// The constructor builds its lookup table from this list, so a type added here shows up in both
// support queries.
const std::vector<ISensorData::Type> GDL90SensorFactory::supportedTypes = {
    ISensorData::GPS,           ISensorData::ATTITUDE,           ISensorData::HEADING,
    ISensorData::ACCELERATION,  ISensorData::POSITION,           ISensorData::ALTITUDE,
    ISensorData::GROUND_SPEED,  ISensorData::VERTICAL_SPEED,     ISensorData::TURN_RATE,
    ISensorData::AIR_SPEED,     ISensorData::INSIDE_PRESSURE,    ISensorData::OUTSIDE_PRESSURE,
    ISensorData::OUTSIDE_TEMPERATURE, ISensorData::TRAFFIC,      ISensorData::UAT_UPLINK,
    ISensorData::ANGLE_OF_ATTACK, ISensorData::TRUE_AND_MAGNETIC_HEADING};

// Each field reads key, label, default and type, and a semicolon ends it; the escaped semicolons
// separate the flavour choices within one field. The keys must match those loadSetupFromIni reads,
// and the choices must match the texts gdl90FlavorFromText compares.
const wchar_t* const GDL90SensorFactory::setupDescriptor =
    L"port,Port (UDP):,4000,INT;flavor,Flavor:,Generic\\;Talos\\;Levil\\;PilotAware\\;uAvionix,ONE_OF;"
    L"useSerial,Use Serial Port instead of UDP,0,BOOLEAN;deviceNode,Device Node: ,/dev/ttyUSB0,STRING;"
    L"baudRate,Baudrate: ,230400,INT;"
    L"talosAddress,Talos device address (data from others is refused - 0.0.0.0 takes any): ,0.0.0.0,STRING;"
    L"talosUdpPort,Talos second UDP port: ,5001,INT;"
    L"talosTcpPort,Talos TCP port (only the Talos device address may connect): ,8081,INT;"
    L"levilAddress,Levil autopilot output address: ,192.168.1.1,STRING;"
    L"levilPort,Levil autopilot output port: ,2000,INT;";

const char* const GDL90SensorFactory::defaultShopPage = "https://www.example.com/brimolith";

GDL90Sensor::Flavor gdl90FlavorFromText(const std::string& text) {
  if (text == "Talos") return GDL90Sensor::TALOS;
  if (text == "Levil") return GDL90Sensor::LEVIL;
  if (text == "uAvionix") return GDL90Sensor::UAVIONIX;
  if (text == "PilotAware") return GDL90Sensor::PILOT_AWARE;
  return GDL90Sensor::GENERIC;
}

// The parameter `forms` is already moved from when `autopilot` is built, hence this->forms. That
// relies on the class declaring `forms` before `autopilot`.
GDL90SensorFactory::GDL90SensorFactory(const SensorDriverServices& hub, std::unique_ptr<ISettingsFormRunner> forms,
                                       ScreensMaker screens)
    : hub(hub), forms(std::move(forms)), screens(std::move(screens)), autopilot(hub.autopilot, this->forms.get()) {
  for (ISensorData::Type type : supportedTypes) supported[static_cast<size_t>(type)] = true;
}

GDL90SensorFactory::~GDL90SensorFactory() = default;

bool GDL90SensorFactory::isDataTypeSupported(ISensorData::Type type) {
  // The range is checked first because the type indexes an array of TYPE_COUNT entries.
  return type >= 0 && type < ISensorData::TYPE_COUNT && supported[static_cast<size_t>(type)];
}

void GDL90SensorFactory::loadSetupFromIni(IniFile* ini, const std::string& section) {
  const GDL90Sensor::Source defaults;
  flavor = gdl90FlavorFromText(ini->get(section, "flavor"));
  // Starting from the defaults drops what an earlier load left: after a switch to serial the port
  // is 4000 again, and after a switch back the device node is empty.
  source = defaults;
  source.useSerial = getFromIniSection(*ini, section, "useSerial", 0) != 0;
  if (source.useSerial) {
    source.deviceNode = ini->get(section, "deviceNode");
    source.baudRate = getFromIniSection(*ini, section, "baudRate", 0);
  } else {
    source.port = storedPort(*ini, section, "port", 0);
  }
  source.talosAddress = ini->get(section, "talosAddress", defaults.talosAddress);
  source.talosUdpPort = storedPort(*ini, section, "talosUdpPort", defaults.talosUdpPort);
  source.talosTcpPort = storedPort(*ini, section, "talosTcpPort", defaults.talosTcpPort);
  source.levilAddress = ini->get(section, "levilAddress", defaults.levilAddress);
  source.levilPort = storedPort(*ini, section, "levilPort", defaults.levilPort);
  shopPage = ini->get(section, "shopPage", defaultShopPage);
}

bool GDL90SensorFactory::setup(IniFile* ini, const std::string& section) {
  // Without a form runner the answer is the same as for a form the user did not confirm.
  if (!forms) return false;
  return forms->run(ini, section, setupDescriptor, nullptr, ISettingsFormRunner::WITH_PANELS);
}

// The factory keeps no pointer to the new sensor, but the sensor gets pointers to the factory and
// its one autopilot host, so the factory must outlive it.
ISensor* GDL90SensorFactory::Create() {
  return new GDL90Sensor(source, flavor, this, hub, &autopilot, screens ? screens(flavor, shopPage) : nullptr);
}

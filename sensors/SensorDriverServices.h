#ifndef VANTREL_SENSORDRIVERSERVICES_H
#define VANTREL_SENSORDRIVERSERVICES_H

class FlightData;
class IActiveRadio;
class IAirQualitySetting;
class IAltimeterSetting;
class IAutopilotSource;
class IPanelNotices;
class IPushedSensorValues;
class ISensorList;
class ISensorPlayback;
class ISensorRecordFactory;

// What the sensor drivers and their factories use of the hub, each part through its own interface;
// the hub fills them all (SensorManager::driverServices). A driver that makes records needs
// `records`; every other member may be null and is then gone without.
struct SensorDriverServices {
  const ISensorRecordFactory* records = nullptr;
  // The panels' message area, help page and calibration overlay.
  IPanelNotices* panels = nullptr;
  // The loaded sensors and the defaults, which a forwarder sends on.
  const ISensorList* sensors = nullptr;
  // The default sensors and the shared sentence settings of the autopilot output.
  IAutopilotSource* autopilot = nullptr;
  // The altimeter setting a unit with its own setting knob takes over.
  IAltimeterSetting* altimeter = nullptr;
  // The values a network sensor pushes for the instruments.
  IPushedSensorValues* pushed = nullptr;
  // Where a sensor that brings switchable radios (UAT, Mode S) announces them.
  IActiveRadio* radios = nullptr;
  // The air-quality warning's sensitivity of a sensor unit with an IAQ sensor.
  const IAirQualitySetting* airQuality = nullptr;
  // The playback controls a replay sensor reads and announces itself to.
  ISensorPlayback* playback = nullptr;
  // The frame's flight data, which a calibration's instruments show.
  const FlightData* flight = nullptr;
};

#endif

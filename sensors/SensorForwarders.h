#ifndef VANTREL_SENSORFORWARDERS_H
#define VANTREL_SENSORFORWARDERS_H

#include "ISensorForwarding.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class ISensor;
class IniFile;
struct SensorHubServices;

// The hub's forwarders, which send the records of every sensor that read something on, with the
// stored section each was made from (F<n> of data/config.ini, -1 for none), and the factories that
// make them, in their stored order; it owns both.
class SensorForwarders final : public ISensorForwarding {
 public:
  // services: the hub's, whose data/config.ini holds the sections; reportSaveFailure tells the user
  // a text about a failed store.
  SensorForwarders(const SensorHubServices& services, std::function<void(const std::wstring&)> reportSaveFailure);
  ~SensorForwarders() override;
  SensorForwarders(const SensorForwarders&) = delete;
  SensorForwarders& operator=(const SensorForwarders&) = delete;

  void addSensorForwarderFactory(ISensorForwarderFactory* factory);
  int getSensorForwarderCount() const override { return static_cast<int>(forwarders.size()); }
  ISensorForwarder* getSensorForwarder(int entry) const override;
  int getSensorForwarderSection(int entry) const;
  int getForwarderFactoryCount() const override { return static_cast<int>(forwarderFactories.size()); }
  ISensorForwarderFactory* getForwarderFactory(int index) const override;
  void setAllForwarderPause(bool pause);
  // In memory only, under the given stored section (-1: not stored).
  void addSensorForwarder(ISensorForwarder* forwarder, int sectionNumber);
  bool addSensorForwarder(int factoryIndex, ISensorForwarder* forwarder) override;
  bool deleteSensorForwarder(int entry) override;

  // The forwarders of the stored sections F0..F<m-1>; keepResponsive after each one made.
  void createStoredForwarders(IniFile* config, const std::function<void()>& keepResponsive);
  // Deletes the forwarders (the factories stay).
  void unload();
  void forward(ISensor* sensor);
  void OnScreenChanged();

 private:
  const SensorHubServices& services;
  std::function<void(const std::wstring&)> reportSaveFailure;
  std::vector<ISensorForwarderFactory*> forwarderFactories;
  std::vector<std::pair<ISensorForwarder*, int>> forwarders;
};

#endif

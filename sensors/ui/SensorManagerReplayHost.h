#ifndef VANTREL_SENSORMANAGERREPLAYHOST_H
#define VANTREL_SENSORMANAGERREPLAYHOST_H

#include "IReplayHost.h"

#include <functional>

class SensorManager;
namespace irr {
class IrrlichtDevice;
}

// The sensor hub as replay sensors see it: its playback controls and record factories, the
// replay notice as a message box on the device (none without one), and the playback controls of
// the main menu, which whoever builds the menu hands in.
class SensorManagerReplayHost : public IReplayHost {
 public:
  SensorManagerReplayHost(SensorManager* hub, irr::IrrlichtDevice* device);

  PlaybackState getPlaybackState() override;
  float getPlaybackSpeed() override;
  bool getPlaybackLoop() override;
  ISensorData* createSensorData(ISensorData::Type type) override;
  void registerSeekableSensor(ISeekableSensor* sensor) override;
  void showPlaybackGUI() override;
  void showReplayNotice() override;

  void setPlaybackGUI(std::function<void()> show) { playbackGUI = std::move(show); }

 private:
  SensorManager* hub;
  irr::IrrlichtDevice* device;
  std::function<void()> playbackGUI;
};

#endif

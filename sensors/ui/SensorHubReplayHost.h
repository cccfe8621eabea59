#ifndef VANTREL_SENSORHUBREPLAYHOST_H
#define VANTREL_SENSORHUBREPLAYHOST_H

#include "IReplayHost.h"

#include <functional>

class ISensorPlayback;
class ISensorRecordFactory;
namespace irr {
class IrrlichtDevice;
}

// The sensor hub as replay sensors see it: its playback controls and record factories, the
// replay notice as a message box on the device (none without one), and the playback controls of
// the main menu, which whoever builds the menu hands in.
class SensorHubReplayHost : public IReplayHost {
 public:
  // Either of the hub's parts may be null only where no replay sensor is made.
  SensorHubReplayHost(ISensorPlayback* playback, const ISensorRecordFactory* records, irr::IrrlichtDevice* device);

  PlaybackState getPlaybackState() override;
  float getPlaybackSpeed() override;
  bool getPlaybackLoop() override;
  ISensorData* createSensorData(ISensorData::Type type) override;
  void registerSeekableSensor(ISeekableSensor* sensor) override;
  void showPlaybackGUI() override;
  void showReplayNotice() override;

  void setPlaybackGUI(std::function<void()> show) { playbackGUI = std::move(show); }

 private:
  ISensorPlayback* playback;
  const ISensorRecordFactory* records;
  irr::IrrlichtDevice* device;
  std::function<void()> playbackGUI;
};

#endif

/*
 * Forwards playback queries, record creation and sensor registration straight to the hub, asking
 * it anew on each call and caching nothing. The two GUI requests bypass the hub: one runs the
 * stored callback, the other opens a message box.
 */
#include "SensorManagerReplayHost.h"

#include "CMBox.h"
#include "SensorManager.h"

SensorManagerReplayHost::SensorManagerReplayHost(SensorManager* hub, irr::IrrlichtDevice* device)
    : hub(hub), device(device) {}

IReplayHost::PlaybackState SensorManagerReplayHost::getPlaybackState() {
  // The state crosses as a bare number, so both sides must give the same state the same value.
  return static_cast<PlaybackState>(hub->getPlayback().getPlaybackState());
}

float SensorManagerReplayHost::getPlaybackSpeed() { return hub->getPlayback().getPlaybackSpeed(); }

bool SensorManagerReplayHost::getPlaybackLoop() { return hub->getPlayback().getPlaybackLoop(); }

ISensorData* SensorManagerReplayHost::createSensorData(ISensorData::Type type) {
  return hub->getDataFactories().createSensorData(type);
}

void SensorManagerReplayHost::registerSeekableSensor(ISeekableSensor* sensor) {
  hub->getPlayback().registerSeekableSensor(sensor);
}

void SensorManagerReplayHost::showPlaybackGUI() {
  // Until setPlaybackGUI has supplied a callback, the request does nothing.
  if (playbackGUI) playbackGUI();
}

void SensorManagerReplayHost::showReplayNotice() {
  if (device == nullptr) return;
  // The GUI tree owns the box; it goes when the user confirms it.
  new CMBox(device, L"A logfile is in use.\nThe visualizations do NOT represent the actual situation.", 0.75f,
                        0.75f, L"Ok", nullptr, -1, -1, true, irr::gui::EGUIA_UPPERLEFT, irr::gui::EGUIA_UPPERLEFT);
}

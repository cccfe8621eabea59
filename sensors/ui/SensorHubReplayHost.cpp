/*
 * Passes the replay sensors' questions about state, speed and loop on to the playback, and their
 * requests for records to the record factory. It owns neither of them and calls both without a
 * null check. Only the two display calls do without their target: they do nothing when no playback
 * GUI or no device is set.
 */
#include "SensorHubReplayHost.h"

#include "CMBox.h"
#include "ISensorPlayback.h"
#include "ISensorRecordFactory.h"

SensorHubReplayHost::SensorHubReplayHost(ISensorPlayback* playback, const ISensorRecordFactory* records,
                                         irr::IrrlichtDevice* device)
    : playback(playback), records(records), device(device) {}

IReplayHost::PlaybackState SensorHubReplayHost::getPlaybackState() {
  // Converts by number, so both enums must give the same value to the same state.
  return static_cast<PlaybackState>(playback->getPlaybackState());
}

float SensorHubReplayHost::getPlaybackSpeed() { return playback->getPlaybackSpeed(); }

bool SensorHubReplayHost::getPlaybackLoop() { return playback->getPlaybackLoop(); }

ISensorData* SensorHubReplayHost::createSensorData(ISensorData::Type type) { return records->createSensorData(type); }

void SensorHubReplayHost::registerSeekableSensor(ISeekableSensor* sensor) { playback->registerSeekableSensor(sensor); }

void SensorHubReplayHost::showPlaybackGUI() {
  if (playbackGUI) playbackGUI();
}

void SensorHubReplayHost::showReplayNotice() {
  if (device == nullptr) return;
  // The GUI tree owns the box; it goes when the user confirms it.
  new CMBox(device, L"A logfile is in use.\nThe visualizations do NOT represent the actual situation.", 0.75f,
                        0.75f, L"Ok", nullptr, -1, -1, true, irr::gui::EGUIA_UPPERLEFT, irr::gui::EGUIA_UPPERLEFT);
}

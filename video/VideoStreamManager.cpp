/*
 * Keeps streams in a map sorted by id, settings and names in two hash maps, and the settings
 * file's content in settingsFile. A lookup by name goes through idsByName to getVideoStream, which
 * reuses the stream or has maker build one. addVideoStream and removeVideoStream change the maps
 * and settingsFile at once, while saveSettings writes to disk. update() relies on the sorted order
 * to resume where it stopped.
 */
#include "VideoStreamManager.h"

#include "IVideoStream.h"
#include "diagnostics.h"
#include "iniLastGoodCopy.h"
#include "timing.h"

VideoStreamManager::VideoStreamManager(StreamMaker maker, double updateBudgetSeconds, const std::string& settingsPath)
    : maker(std::move(maker)), budget(updateBudgetSeconds), settingsPath(settingsPath) {
  const IniRecovery read = readKeepingDamage(settingsPath, settingsFile, static_cast<std::time_t>(getEpochSecs()));
  if (read.outcome != IniRecovery::RESTORED && read.outcome != IniRecovery::DAMAGED) return;
  damage = recoveryReport("video settings", settingsPath, read,
                          read.outcome == IniRecovery::RESTORED
                              ? "The last good copy of the settings is used."
                              : "There is no good copy: the settings that could be read are used.");
  diag("%s\n", damage.c_str());
}

std::shared_ptr<IVideoStream> VideoStreamManager::createVideoStream(const std::string& id) {
  std::shared_ptr<IVideoStream> stream = maker(id);
  // A null result is not stored, so the next request for the id asks maker again.
  if (stream) streams[id] = stream;
  return stream;
}

std::shared_ptr<IVideoStream> VideoStreamManager::getVideoStream(const std::string& id, bool recreateIfBad) {
  const auto found = streams.find(id);
  if (found != streams.end()) {
    if (found->second->good() || !recreateIfBad) return found->second;
    // The old stream must let go of its sockets before a new one binds them.
    streams.erase(found);
  }
  return createVideoStream(id);
}

std::shared_ptr<IVideoStream> VideoStreamManager::getVideoStreamByName(const std::string& name, bool recreateIfBad) {
  const auto found = idsByName.find(name);
  return found == idsByName.end() ? nullptr : getVideoStream(found->second, recreateIfBad);
}

void VideoStreamManager::subscribe(const std::string& id, const void* owner) {
  if (std::shared_ptr<IVideoStream> stream = getVideoStream(id, false)) stream->subscribe(owner);
}

void VideoStreamManager::unsubscribe(const std::string& id, const void* owner) {
  const auto found = streams.find(id);
  if (found != streams.end()) found->second->unsubscribe(owner);
}

bool VideoStreamManager::addVideoStream(const std::string& id, const VideoStreamSettings& newSettings, bool save,
                                        bool create) {
  // Clearing the old entry first drops its name from idsByName, so a renamed id is no longer found
  // under its former name. Passing false avoids writing the file twice.
  removeVideoStream(id, false);
  settings[id] = newSettings;
  if (!newSettings.getName().empty()) idsByName[newSettings.getName()] = id;
  newSettings.saveToIni(settingsFile, id);
  const bool saved = !save || saveSettings();
  if (create) createVideoStream(id);
  return saved;
}

bool VideoStreamManager::removeVideoStream(const std::string& id, bool save) {
  const auto found = settings.find(id);
  if (found == settings.end()) return true;
  idsByName.erase(found->second.getName());
  settings.erase(found);
  // This gives up the manager's reference; a stream that someone else still holds lives until they
  // let go.
  streams.erase(id);
  cursor.clear();
  settingsFile.removeSection(id);
  return !save || saveSettings();
}

bool VideoStreamManager::setVideoStreamSettings(const std::string& id, const VideoStreamSettings& newSettings) {
  const auto found = settings.find(id);
  if (found == settings.end()) return false;
  found->second = newSettings;
  return true;
}

const VideoStreamSettings* VideoStreamManager::getSettings(const std::string& id) {
  const auto found = settings.find(id);
  if (found != settings.end()) return &found->second;
  // References to unordered_map elements survive rehashing, so the returned pointer stays valid
  // while other ids are added.
  VideoStreamSettings& made = settings[id];
  made.loadFromIni(settingsFile, id);
  return &made;
}

void VideoStreamManager::reloadSettings(const std::string& id) { settings[id].loadFromIni(settingsFile, id); }

bool VideoStreamManager::saveSettings() {
  if (saveKeepingCopy(settingsFile, settingsPath)) return true;
  diag("The video settings could not be saved to %s\n", settingsPath.c_str());
  return false;
}

void VideoStreamManager::forEachVideoStream(const std::function<void(IVideoStream*)>& visit) {
  for (const auto& entry : streams) visit(entry.second.get());
}

void VideoStreamManager::update() {
  if (streams.empty()) return;
  const double start = getSecs();
  // lower_bound also copes with a cursor whose stream has gone: it continues at the next id in
  // order. With streams a, b and c and the budget spent after b, the cursor becomes c; the next
  // call updates c, reaches the end and clears the cursor, and the call after that starts at a.
  auto at = cursor.empty() ? streams.begin() : streams.lower_bound(cursor);
  do {
    // The pass ends at the last id instead of wrapping round, so no stream is updated twice in one
    // call.
    if (at == streams.end()) {
      cursor.clear();
      return;
    }
    at->second->update();
    ++at;
  } while (getSecs() - start < budget);
  if (at == streams.end()) {
    cursor.clear();
  } else {
    cursor = at->first;
  }
}

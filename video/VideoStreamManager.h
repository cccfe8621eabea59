#ifndef VANTREL_VIDEOSTREAMMANAGER_H
#define VANTREL_VIDEOSTREAMMANAGER_H

#include "IVideoStreamSource.h"
#include "IniFile.h"
#include "VideoStreamSettings.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

class IVideoStream;

// The one registry of video streams: a stream is made from its id on first use and shared by all
// who show it; the streams are updated in turn within a time budget each frame. Human names map to
// ids, and each id's mounting settings are kept in a settings file. Main thread only.
class VideoStreamManager : public IVideoStreamSource {
 public:
  // Makes the stream of an id, or null for an id of no known form.
  using StreamMaker = std::function<std::shared_ptr<IVideoStream>(const std::string& id)>;

  // A settings file that cannot be read whole is kept aside and replaced by its last good copy, or
  // else by what could be read (readKeepingDamage); damageReport says so.
  VideoStreamManager(StreamMaker maker, double updateBudgetSeconds, const std::string& settingsPath);
  // What the pilot is told of a settings file that could not be read whole; empty when it was.
  const std::string& damageReport() const { return damage; }

  // The stream of the id, made on first use; a stream that is not good is made anew when asked to.
  std::shared_ptr<IVideoStream> getVideoStream(const std::string& id, bool recreateIfBad);
  // The same for a name given by addVideoStream; null for an unknown name.
  std::shared_ptr<IVideoStream> getVideoStreamByName(const std::string& name, bool recreateIfBad);
  void subscribe(const std::string& id, const void* owner);
  // Never makes a stream.
  void unsubscribe(const std::string& id, const void* owner);
  // Registers the id with its settings (and name); save writes the settings file, create makes the
  // stream at once. False only when saving was asked for and failed (reported).
  bool addVideoStream(const std::string& id, const VideoStreamSettings& settings, bool save, bool create);
  // Ends the id's stream and forgets its settings; nothing happens for an id without settings.
  bool removeVideoStream(const std::string& id, bool save);
  // Replaces the cached settings of a known id; false for an unknown one. The file stays as it is.
  bool setVideoStreamSettings(const std::string& id, const VideoStreamSettings& settings);
  // The cached settings of the id, read from the file on first use; valid until the id is removed.
  const VideoStreamSettings* getSettings(const std::string& id);
  // Re-reads the id's settings from the file, after the file was edited.
  void reloadSettings(const std::string& id);
  IniFile& getSettingsFile() { return settingsFile; }
  // Writes the settings file; false (reported) when that failed.
  bool saveSettings();

  void forEachVideoStream(const std::function<void(IVideoStream*)>& visit) override;
  // Updates streams in turn until the budget is spent (at least one), continuing next frame.
  void update();

 private:
  std::shared_ptr<IVideoStream> createVideoStream(const std::string& id);

  StreamMaker maker;
  double budget;
  std::string settingsPath;
  IniFile settingsFile;
  std::string damage;
  std::map<std::string, std::shared_ptr<IVideoStream>> streams;
  // The id at which the next update continues; empty to start from the first.
  std::string cursor;
  std::unordered_map<std::string, VideoStreamSettings> settings;
  std::unordered_map<std::string, std::string> idsByName;
};

#endif

#ifndef VANTREL_ISENSORPLAYBACK_H
#define VANTREL_ISENSORPLAYBACK_H

class ISeekableSensor;

// The playback controls of a replay: state, speed and loop, which the replay sensors read, and the
// replay that drives the controls.
class ISensorPlayback {
 public:
  enum State { PLAYING = 0, PAUSED = 1, STOPPED = 2 };

  virtual ~ISensorPlayback() = default;
  virtual State getPlaybackState() const = 0;
  virtual void setPlaybackState(State state) = 0;
  virtual float getPlaybackSpeed() const = 0;
  virtual void setPlaybackSpeed(float speed) = 0;
  virtual bool getPlaybackLoop() const = 0;
  virtual void setPlaybackLoop(bool loop) = 0;
  // The replay serving most default sensors; null without one.
  virtual ISeekableSensor* getPrimarySeekableSensor() const = 0;
  // A replay sensor announces itself while it is created; the one serving most defaults drives
  // the playback controls (the earlier one on a tie).
  virtual void registerSeekableSensor(ISeekableSensor* sensor) = 0;
};

#endif

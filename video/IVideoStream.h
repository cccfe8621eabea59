#ifndef VANTREL_IVIDEOSTREAM_H
#define VANTREL_IVIDEOSTREAM_H

#include <string>

namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

// A received camera stream whose newest frame is an engine texture, made on the main thread. Every
// owner that draws the stream subscribes in each frame it draws; a stream without subscribers
// pauses its reception.
class IVideoStream {
 public:
  virtual ~IVideoStream() = default;
  // The texture of the newest frame, or null before the first.
  virtual irr::video::ITexture* getTexture() const = 0;
  // The stream id it was made from.
  virtual const std::string& getUID() const = 0;
  // Main-thread step: pause or resume by subscribers, take over a finished frame, count frames.
  virtual void update() = 0;
  // getSecs time of the newest texture, 0 before the first.
  virtual double getLastFrameTime() const = 0;
  // Adds the owner key; a second subscription of the same owner changes nothing.
  virtual void subscribe(const void* owner) = 0;
  virtual void unsubscribe(const void* owner) = 0;
  // False when the stream's set-up failed (socket, bind, group, id).
  virtual bool good() const = 0;
  // Frames per second over the last measuring window.
  virtual double getFrameRate() const = 0;
};

#endif

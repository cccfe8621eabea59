#ifndef VANTREL_AVIDEOSTREAM_H
#define VANTREL_AVIDEOSTREAM_H

#include "IVideoStream.h"
#include "RgbFrame.h"

#include <set>
#include <string>

namespace irr {
namespace video {
class IVideoDriver;
}
}  // namespace irr

// What every received stream shares: its id, its subscribers, the texture of its newest frame and
// the frame rate.
class AVideoStream : public IVideoStream {
 public:
  ~AVideoStream() override;
  AVideoStream(const AVideoStream&) = delete;
  AVideoStream& operator=(const AVideoStream&) = delete;

  irr::video::ITexture* getTexture() const override { return texture; }
  const std::string& getUID() const override { return id; }
  double getLastFrameTime() const override { return lastFrameTime; }
  void subscribe(const void* owner) override { subscribers.insert(owner); }
  void unsubscribe(const void* owner) override { subscribers.erase(owner); }
  double getFrameRate() const override { return frameRate; }

 protected:
  // The driver may be null (no textures are made then, frames are still counted).
  AVideoStream(irr::video::IVideoDriver* driver, const std::string& id);

  bool hasSubscribers() const { return !subscribers.empty(); }
  // Replaces the texture by one of the frame (no mip maps) and counts the frame.
  void showFrame(const RgbFrame& frame);
  // Recomputes the frame rate once more than a second has passed.
  void measureFrameRate();

 private:
  irr::video::IVideoDriver* driver;
  std::string id;
  std::string textureName;
  std::set<const void*> subscribers;
  irr::video::ITexture* texture = nullptr;
  double lastFrameTime = 0;
  unsigned int framesCounted = 0;
  double rateTime = 0;
  double frameRate = 0;
};

#endif

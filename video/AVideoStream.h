#ifndef VANTREL_AVIDEOSTREAM_H
#define VANTREL_AVIDEOSTREAM_H

#include "IFrameTexture.h"
#include "IVideoStream.h"
#include "RgbFrame.h"

#include <memory>
#include <set>
#include <string>

// What every received stream shares: its id, its subscribers, the texture of its newest frame and
// the frame rate.
class AVideoStream : public IVideoStream {
 public:
  ~AVideoStream() override;
  AVideoStream(const AVideoStream&) = delete;
  AVideoStream& operator=(const AVideoStream&) = delete;

  irr::video::ITexture* getTexture() const override;
  const std::string& getUID() const override { return id; }
  double getLastFrameTime() const override { return lastFrameTime; }
  void subscribe(const void* owner) override { subscribers.insert(owner); }
  void unsubscribe(const void* owner) override { subscribers.erase(owner); }
  double getFrameRate() const override { return frameRate; }

 protected:
  // The texture may be null (frames are still counted then).
  AVideoStream(std::unique_ptr<IFrameTexture> texture, const std::string& id);

  bool hasSubscribers() const { return !subscribers.empty(); }
  // Hands the frame to the texture and counts it.
  void showFrame(const RgbFrame& frame);
  // Recomputes the frame rate once more than a second has passed.
  void measureFrameRate();

 private:
  std::unique_ptr<IFrameTexture> texture;
  std::string id;
  std::set<const void*> subscribers;
  double lastFrameTime = 0;
  unsigned int framesCounted = 0;
  double rateTime = 0;
  double frameRate = 0;
};

#endif

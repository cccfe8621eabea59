#ifndef VANTREL_IVIDEOSTREAMSOURCE_H
#define VANTREL_IVIDEOSTREAMSOURCE_H

#include <functional>

class IVideoStream;

// The received video streams, in their manager's order.
class IVideoStreamSource {
 public:
  virtual ~IVideoStreamSource() = default;
  virtual void forEachVideoStream(const std::function<void(IVideoStream*)>& visit) = 0;
};

#endif

#ifndef VANTREL_IVIDEOSTREAM_H
#define VANTREL_IVIDEOSTREAM_H

#include <cstddef>
#include <string>

// A received video stream as the views that show it see it: its id, and the viewers it receives
// for; without one it pauses its reception. A viewer pointer is only compared, never followed.
class IVideoStream {
 public:
  virtual ~IVideoStream() = default;
  virtual std::string getUID() const = 0;
  // Subscribing a viewer twice or unsubscribing one that is not subscribed changes nothing.
  virtual void subscribe(const void* viewer) = 0;
  virtual void unsubscribe(const void* viewer) = 0;
  virtual std::size_t getSubscriberCount() const = 0;
};

#endif

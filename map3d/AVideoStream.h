#ifndef VANTREL_AVIDEOSTREAM_H
#define VANTREL_AVIDEOSTREAM_H

#include "IVideoStream.h"

#include <set>

// The viewers of a stream as an ordered set, each at most once; stream classes derive from it and
// read the count when they update.
class AVideoStream : public IVideoStream {
 public:
  void subscribe(const void* viewer) override { subscribers.insert(viewer); }
  void unsubscribe(const void* viewer) override { subscribers.erase(viewer); }
  std::size_t getSubscriberCount() const override { return subscribers.size(); }
  bool isSubscribed(const void* viewer) const { return subscribers.count(viewer) != 0; }

 private:
  std::set<const void*> subscribers;
};

#endif

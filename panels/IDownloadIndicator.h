#ifndef VANTREL_IDOWNLOADINDICATOR_H
#define VANTREL_IDOWNLOADINDICATOR_H

// The update manager's download indicator as the panel message area sees it: the timed messages
// stay above it.
class IDownloadIndicator {
 public:
  virtual ~IDownloadIndicator() = default;
  // The indicator's y position on the screen.
  virtual int getDownloadIndicationY() = 0;
};

#endif

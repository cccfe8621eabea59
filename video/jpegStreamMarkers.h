#ifndef VANTREL_JPEGSTREAMMARKERS_H
#define VANTREL_JPEGSTREAMMARKERS_H

#include <cstdint>

// Finding pictures in a plain sequence of JPEG files received as bytes: what to do with a region.
struct JpegRegionStep {
  // Bytes that can be released from the start of the region.
  uint32_t release = 0;
  // The newest complete picture (start and end markers included), when there is one.
  uint32_t pictureStart = 0;
  uint32_t pictureLength = 0;
};

// Looks for the last end-of-image marker and the last start-of-image marker before it. A complete
// picture is handed out with everything up to its end released (older pictures go unseen); bytes
// before a start marker with no end yet are released so the partial picture waits at the start;
// data without any marker is released whole.
JpegRegionStep nextJpegStep(const unsigned char* bytes, uint32_t length);

#endif

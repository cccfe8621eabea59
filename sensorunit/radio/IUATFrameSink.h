#ifndef VANTREL_IUATFRAMESINK_H
#define VANTREL_IUATFRAMESINK_H

// Where the UAT demodulator puts every corrected frame, on the thread that feeds it samples.
// `corrected` is the number of Reed-Solomon symbols the frame needed.
class IUATFrameSink {
 public:
  virtual ~IUATFrameSink() = default;
  // 18 bytes (basic frame) or 34 (long frame).
  virtual void handleAdsbFrame(const unsigned char* frame, int length, int corrected) = 0;
  // The 432 data bytes of a ground uplink.
  virtual void handleUplinkFrame(const unsigned char* frame, int corrected) = 0;
};

#endif

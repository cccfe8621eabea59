/*
 * Repairs received frames with one of three Reed-Solomon codecs that all calls share. An ADS-B
 * frame is tried as a long one first and then as a basic one, with the payload type confirming the
 * choice. An uplink frame is put back in order and corrected word by word, and its first bad word
 * ends the work.
 */
#include "uatFec.h"

#include "ReedSolomonCodec.h"

#include <memory>

namespace {

constexpr int kUatFieldPolynomial = 0x187;
constexpr int kUatFirstRoot = 120;

// The last argument pads each word to 255 symbols: 225 + 30, 207 + 48 and 163 + 92.
struct UatCodecs {
  std::unique_ptr<ReedSolomonCodec> basic = ReedSolomonCodec::create(8, kUatFieldPolynomial, kUatFirstRoot, 1, 12, 225);
  std::unique_ptr<ReedSolomonCodec> longFrame =
      ReedSolomonCodec::create(8, kUatFieldPolynomial, kUatFirstRoot, 1, 14, 207);
  std::unique_ptr<ReedSolomonCodec> uplink = ReedSolomonCodec::create(8, kUatFieldPolynomial, kUatFirstRoot, 1, 20, 163);
};

const UatCodecs& uatCodecs() {
  static const UatCodecs codecs;
  return codecs;
}

int payloadTypeOf(const unsigned char* frame) { return frame[0] >> 3; }

}  // namespace

namespace uatfec {

void initCodecs() { uatCodecs(); }

AdsbResult correctAdsbFrame(unsigned char* frame, int* corrected) {
  const UatCodecs& codecs = uatCodecs();
  int count = codecs.longFrame->decode(frame);
  // The limit is half the 14 parity symbols. The type is read after decoding, so it comes from the
  // corrected byte.
  if (count >= 0 && count <= 7 && payloadTypeOf(frame) != 0) {
    *corrected = count;
    return ADSB_LONG;
  }
  count = codecs.basic->decode(frame);
  if (count < 0 || count > 6 || payloadTypeOf(frame) != 0) {
    *corrected = FAILED;
    return ADSB_FAILED;
  }
  *corrected = count;
  return ADSB_BASIC;
}

bool correctUplinkFrame(const unsigned char* interleaved, unsigned char* out, int* corrected) {
  const ReedSolomonCodec& codec = *uatCodecs().uplink;
  int total = 0;
  for (int block = 0; block < UPLINK_BLOCKS; ++block) {
    // Each word lands over the parity of the one before, so the data end up contiguous.
    unsigned char* word = out + UPLINK_BLOCK_DATA * block;
    // Word 1, for instance, collects bytes 1, 7, 13 and so on, and starts at out + 72.
    for (int j = 0; j < UPLINK_BLOCK_WORD; ++j) word[j] = interleaved[UPLINK_BLOCKS * j + block];
    const int count = codec.decode(word);
    if (count < 0 || count > 10) {
      *corrected = FAILED;
      return false;
    }
    total += count;
  }
  *corrected = total;
  return true;
}

}  // namespace uatfec

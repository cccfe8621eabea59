#ifndef VANTREL_UATFEC_H
#define VANTREL_UATFEC_H

// The Reed-Solomon correction of UAT frames (GF(2^8), field polynomial 0x187, first root 120): basic
// ADS-B frames (18 data + 12 parity bytes), long ADS-B frames (34 + 14) and uplink frames (six
// interleaved words of 72 + 20). The codecs are made once per process on first use and only read
// afterwards, so several receive threads correct at once.
namespace uatfec {

constexpr int ADSB_FRAME_BYTES = 48;  // as demodulated: room for a long frame
constexpr int BASIC_DATA_BYTES = 18;
constexpr int BASIC_WORD_BYTES = 30;
constexpr int LONG_DATA_BYTES = 34;
constexpr int UPLINK_FRAME_BYTES = 552;  // six words, byte k in word k mod 6
constexpr int UPLINK_BLOCKS = 6;
constexpr int UPLINK_BLOCK_DATA = 72;
constexpr int UPLINK_BLOCK_WORD = 92;
constexpr int UPLINK_DATA_BYTES = 432;
// Room the uplink output needs: the last word is corrected in place behind the data.
constexpr int UPLINK_OUTPUT_BYTES = UPLINK_BLOCK_DATA * (UPLINK_BLOCKS - 1) + UPLINK_BLOCK_WORD;
// The correction count of a frame that could not be corrected.
constexpr int FAILED = 9999;

enum AdsbResult { ADSB_FAILED = -1, ADSB_BASIC = 1, ADSB_LONG = 2 };

// Makes the codecs now (before any receive thread starts); later calls do nothing.
void initCodecs();

// Corrects the 48 demodulated bytes in place. A long frame must carry a payload type other than 0
// and a basic one type 0. `corrected` receives the number of symbols changed, or FAILED.
AdsbResult correctAdsbFrame(unsigned char* frame, int* corrected);

// De-interleaves and corrects the 552 bytes into `out` (UPLINK_OUTPUT_BYTES of room), whose first
// 432 bytes are then the data. One uncorrectable word fails the whole frame. `corrected` receives
// the total of the six words, or FAILED.
bool correctUplinkFrame(const unsigned char* interleaved, unsigned char* out, int* corrected);

}  // namespace uatfec

#endif

#ifndef VANTREL_ADSBTEXTREADER_H
#define VANTREL_ADSBTEXTREADER_H

#include <array>
#include <cstddef>
#include <cstdint>

// Cuts Mode S frames out of the sensor unit's ADS-B text: "*" (or "+" and one hexadecimal
// character to skip), hexadecimal pairs, ";", "\r", "\n". Keeps its state between pieces of text.
// Pairs beyond the fifteenth byte land in the last byte; anything out of place starts over.
class ADSBTextReader {
 public:
  static constexpr size_t FRAME_BYTES = 15;
  using Frame = std::array<uint8_t, FRAME_BYTES>;

  // True when c completed a frame, which frame() then holds.
  bool feed(char c);
  const Frame& frame() const { return buffer; }

 private:
  enum class State { IDLE, SKIP_ONE, HIGH_NIBBLE, LOW_NIBBLE, CARRIAGE_RETURN, LINE_FEED };

  void start(State next);
  bool hexDigit(char c);

  Frame buffer{};
  size_t position = 0;
  bool anyByte = false;
  State state = State::IDLE;
};

#endif

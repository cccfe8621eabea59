/*
 * Reads frames out of ADS-B text with a state machine that takes one character per call, so a
 * frame may be split anywhere between two pieces of text. start() clears the buffer when a new
 * frame opens, so a finished frame stays readable until then.
 */
#include "ADSBTextReader.h"

namespace {

int adsbHexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

void ADSBTextReader::start(State next) {
  buffer.fill(0);
  position = 0;
  anyByte = false;
  state = next;
}

bool ADSBTextReader::hexDigit(char c) {
  const int value = adsbHexValue(c);
  if (value < 0) return false;
  // One shift serves both nibbles: '8' then 'D' makes 0x08, then 0x8D. In the last byte a further
  // pair pushes the old value out.
  buffer[position] = static_cast<uint8_t>((buffer[position] << 4) | value);
  if (state == State::HIGH_NIBBLE) {
    state = State::LOW_NIBBLE;
    return true;
  }
  anyByte = true;
  if (position < FRAME_BYTES - 1) ++position;
  state = State::HIGH_NIBBLE;
  return true;
}

bool ADSBTextReader::feed(char c) {
  switch (state) {
    case State::IDLE:
      if (c == '*') start(State::HIGH_NIBBLE);
      if (c == '+') start(State::SKIP_ONE);
      return false;
    case State::SKIP_ONE:
      state = adsbHexValue(c) >= 0 ? State::HIGH_NIBBLE : State::IDLE;
      return false;
    case State::HIGH_NIBBLE:
      // A ';' counts only after a whole pair; straight after the opening it is no hexadecimal
      // digit and drops the frame.
      if (c == ';' && anyByte) {
        state = State::CARRIAGE_RETURN;
        return false;
      }
      if (!hexDigit(c)) state = State::IDLE;
      return false;
    case State::LOW_NIBBLE:
      if (!hexDigit(c)) state = State::IDLE;
      return false;
    case State::CARRIAGE_RETURN:
      state = c == '\r' ? State::LINE_FEED : State::IDLE;
      return false;
    case State::LINE_FEED:
      state = State::IDLE;
      return c == '\n';
  }
  return false;
}

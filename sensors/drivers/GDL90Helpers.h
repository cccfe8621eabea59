#ifndef VANTREL_GDL90HELPERS_H
#define VANTREL_GDL90HELPERS_H

// The frame check of GDL90 frames and the building of outgoing frames.
//
// A frame is the flag 0x7E, the message (ID byte, then its data), the 16-bit frame check of the
// message low byte first, and the flag 0x7E. Inside the frame every 0x7D or 0x7E (check bytes
// included) is sent as 0x7D followed by the byte XOR 0x20.

#include <cstdint>
#include <string>
#include <vector>

namespace gdl90 {

constexpr unsigned char FLAG = 0x7E;
constexpr unsigned char ESCAPE = 0x7D;
constexpr unsigned char ESCAPE_XOR = 0x20;

}  // namespace gdl90

// The CRC-16-CCITT of the interface document (polynomial 0x1021, initial value 0, no final XOR,
// bits taken most significant first) of `length` bytes; 0 for none.
uint16_t computeGDL90CRC(const unsigned char* data, unsigned int length);

// The complete, stuffed frame of the message.
std::vector<unsigned char> createGDL90Message(const unsigned char* message, unsigned int length);

// The frame of the Levil text message (4C 45 0B 09, the low 24 bits of `value` most significant
// first, the text's length and the text), which carries an NMEA sentence to a Levil device. The
// length travels in one byte, so a text longer than 255 bytes is refused: the result is empty.
std::vector<unsigned char> createLevilGDL90GPRMBMessage(unsigned int value, const std::string& text);

#endif

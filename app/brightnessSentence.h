#ifndef VANTREL_BRIGHTNESSSENTENCE_H
#define VANTREL_BRIGHTNESSSENTENCE_H

#include <string>

// The sentence that sets the lights of the hardware input box: "$BRLED,<level>*<checksum>\r\n".
std::string createBRLED(unsigned char level);

// The light level 0 to 255 for a brightness in percent (clamped to 0..100): a square law that
// never gives 0 for a positive percentage.
unsigned char brightnessLevel(int percent);

#endif

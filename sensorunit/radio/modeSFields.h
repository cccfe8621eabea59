#ifndef VANTREL_MODESFIELDS_H
#define VANTREL_MODESFIELDS_H

#include "ModeSMessage.h"

// The field decoders of Mode S messages; each reads the message's bytes and fills its fields.
namespace modes {

// Capability, address, squitter type, downlink request, utility message and identity.
void decodeCommonFields(ModeSMessage& message);
// The 13-bit altitude field of DF 0, 4, 16 and 20.
void decodeReplyAltitude(ModeSMessage& message);
// The extended squitter of DF 17 by its type.
void decodeExtendedSquitter(ModeSMessage& message);

}  // namespace modes

#endif

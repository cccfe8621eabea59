/*
 * Packs two 32-bit codes into one number, the first in the upper half, so swapping them gives
 * another key.
 */
#include "IFontLoader.h"

irr::u64 kerningKey(irr::u32 first, irr::u32 second) { return (static_cast<irr::u64>(first) << 32) | second; }

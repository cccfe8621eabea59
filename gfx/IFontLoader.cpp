#include "IFontLoader.h"

irr::core::stringw kerningKey(irr::u32 first, irr::u32 second) {
  irr::core::stringw key;
  key.append(static_cast<wchar_t>(first));
  key.append(static_cast<wchar_t>(second));
  return key;
}
